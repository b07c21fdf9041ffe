// SingletonTemplate and BasePopup: where INSTANCE finds or builds its object, and how show and
// close animations hand over to each other.

#include "support/EngineFixture.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiTypes.h"
#include "sdk/common/BasePopup.h"
#include "sdk/common/SingletonTemplate.h"

#include <filesystem>
#include <fstream>

namespace PopupBasesTest {

using namespace KelvoCommon;

// Checks how singleton components come into being and how popups show, close and give back their
// data. INSTANCE returns the living object or obtains one: from an object of the class's name,
// from a template, or as a new empty object. Show and Close start animations that advance with the
// frames, so the tests step frames between calls and read the body's scale. RewardPopup records
// its show callbacks in calls, and closeInBegin lets it close itself from inside Show.
class Hud : public SingletonTemplate<Hud> {
public:
    Hud* seenInAwake = nullptr;
    void Awake() override {
        SingletonTemplate::Awake();
        // Asks for the instance while the first INSTANCE call is still creating it. It must get
        // this same object, not null and not a second one.
        seenInAwake = INSTANCE();
    }
};

class RewardPopup : public BasePopup<RewardPopup> {
public:
    static inline const TemplateAttribute templateAttribute{"Test/RewardPopup", 1};
    std::vector<std::string> calls;
    bool closeInBegin = false;
    using BasePopup::GetData;

protected:
    void PopupShowBegin() override {
        calls.push_back("begin");
        // Close is called here while Show is still on the stack, so the two must cope with being
        // nested.
        if (closeInBegin) Close();
    }
    void PopupShowComplete() override { calls.push_back("complete"); }
};

// Its template is missing: the class name is the path.
class LostPopup : public BasePopup<LostPopup> {
public:
    static inline const TemplateAttribute templateAttribute{};
};

// The name, position and scale differ on purpose from what the finished popup must have, so a test
// can tell that INSTANCE resets them. The show takes 0.3 s and the close 0.2 s.
constexpr const char* kRewardTemplate = R"({
  "name": "Authored", "transform": {"type": "RectTransform", "localPosition": [5, 6, 0], "localScale": [2, 2, 2]},
  "components": [{"type": "RewardPopup", "body": "Body", "timeAnimScaleShow": 0.3, "timeAnimScaleClose": 0.2}],
  "children": [{"name": "Body", "transform": {"type": "RectTransform"}}]
})";

class PopupBasesTest : public EngineTest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Engine::RegisterUiTypes();
        // The template file names RewardPopup as a component type, so the type has to be
        // registered before the template is loaded.
        Engine::TypeRegistry::Register<RewardPopup>("RewardPopup");
        const auto root = dataDir() / "assets";
        std::filesystem::create_directories(root / "Test");
        std::ofstream(root / "Test/RewardPopup.json") << kRewardTemplate;
        Engine::Resources::SetRoot(root);
        // The cache is emptied after the root changes, so that templates loaded under the former
        // root are not used.
        Engine::Resources::ClearCache();
    }
    void TearDown() override {
        // The resource root is static and outlives the fixture, so it is put back for the tests
        // that follow.
        Engine::Resources::SetRoot(DINO_TEST_ASSETS);
        Engine::Resources::ClearCache();
        EngineFixture::TearDown();
    }

    // Makes a canvas by name only: a RectTransform object with numbered children, without a Canvas
    // component.
    static Engine::GameObject* NewCanvas(const std::string& name, int children) {
        auto* canvas = Engine::GameObject::CreateWith<Engine::RectTransform>(name);
        for (int i = 0; i < children; ++i)
            Engine::GameObject::CreateWith<Engine::RectTransform>("Item" + std::to_string(i), canvas->transform());
        return canvas;
    }
    static float BodyScale(RewardPopup* popup) { return popup->body->transform()->localScale().x; }
};

TEST_F(PopupBasesTest, WithoutTemplateItMakesAPersistentObjectAndItsAwakeSeesIt) {
    // IsAwake only reports and must not create the object; the INSTANCE call below does that.
    EXPECT_FALSE(Hud::IsAwake());
    Hud* hud = Hud::INSTANCE();
    ASSERT_NE(hud, nullptr);
    EXPECT_TRUE(Hud::IsAwake());
    EXPECT_EQ(hud->gameObject()->name(), "Hud");
    EXPECT_EQ(hud->gameObject()->scene(), Engine::SceneManager::PersistentScene());
    EXPECT_EQ(hud->seenInAwake, hud);
    EXPECT_EQ(Hud::INSTANCE(), hud);
}

TEST_F(PopupBasesTest, AnObjectNamedAfterTheClassIsUsedAndGetsTheComponent) {
    auto* placed = Engine::GameObject::Create("Hud");
    Hud* hud = Hud::INSTANCE();
    ASSERT_NE(hud, nullptr);
    EXPECT_EQ(hud->gameObject(), placed);
    EXPECT_NE(placed->scene(), Engine::SceneManager::PersistentScene()); // it stays in its scene
}

TEST_F(PopupBasesTest, TemplateIsBuiltUnderThePopupCanvasBeforeTheCanvas) {
    NewCanvas("Canvas", 0);
    Engine::GameObject* popupCanvas = NewCanvas("PopupCanvas", 3);
    RewardPopup* popup = RewardPopup::INSTANCE();
    ASSERT_NE(popup, nullptr);
    Engine::Transform* t = popup->transform();
    EXPECT_EQ(t->parent(), popupCanvas->transform());
    // The popup joins three existing items and lands at index 1, after Item0 and before Item1 and
    // Item2.
    EXPECT_EQ(t->GetSiblingIndex(), 1);
    EXPECT_EQ(popup->gameObject()->name(), "RewardPopup");
    EXPECT_EQ(t->localScale(), glm::vec3(1.0f));
    EXPECT_EQ(t->localPosition(), glm::vec3(0.0f));
    ASSERT_TRUE(popup->body);
    EXPECT_EQ(popup->body->transform()->parent(), t); // the clone's own body
}

TEST_F(PopupBasesTest, TemplateFallsBackToTheCanvas) {
    Engine::GameObject* canvas = NewCanvas("Canvas", 0);
    // With no PopupCanvas in the scene, the object named Canvas becomes the parent.
    EXPECT_EQ(RewardPopup::INSTANCE()->transform()->parent(), canvas->transform());
}

TEST_F(PopupBasesTest, MissingTemplateIsLoggedAndAnEmptyObjectIsMade) {
    Engine::LogCapture log;
    LostPopup* popup = LostPopup::INSTANCE();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(log.Contains("no template \"LostPopup\""));
    EXPECT_EQ(popup->gameObject()->name(), "LostPopup");
    EXPECT_EQ(popup->gameObject()->childCount(), 0u);
    popup->Show(); // without a body it shows at once and closes at once
    popup->Close();
    EXPECT_TRUE(popup->IsDestroyPending());
}

TEST_F(PopupBasesTest, ShowScalesTheBodyInOnUnscaledTimeAndStretchesThePopup) {
    NewCanvas("Canvas", 0);
    RewardPopup* popup = RewardPopup::INSTANCE();
    Engine::Time::SetTimeScale(0); // a paused game still shows its popups
    popup->Show();
    // PopupShowBegin runs inside Show itself, before any frame has passed.
    EXPECT_EQ(popup->calls, std::vector<std::string>{"begin"});
    auto* rect = static_cast<Engine::RectTransform*>(popup->transform());
    // Anchors from 0 to 1 tie the popup to all four edges of its parent, whatever the template had
    // set.
    EXPECT_EQ(rect->anchorMin, glm::vec2(0));
    EXPECT_EQ(rect->anchorMax, glm::vec2(1));
    Frames(1);
    // One frame must land inside the 0.3 s show, and the three after it must finish it. A much
    // longer or shorter frame step in the fixture would break these checks.
    EXPECT_GT(BodyScale(popup), 0.0f);
    EXPECT_LT(BodyScale(popup), 1.0f);
    Frames(3);
    EXPECT_EQ(popup->calls, (std::vector<std::string>{"begin", "complete"}));
    EXPECT_FLOAT_EQ(BodyScale(popup), 1.0f);
    // The time scale is global, so a 0 left behind would stop scaled time beyond this test.
    Engine::Time::SetTimeScale(1);
}

TEST_F(PopupBasesTest, CloseScalesOutThenDestroysAndTheNextInstanceIsNew) {
    NewCanvas("Canvas", 0);
    // A Ref is held because the popup is destroyed during the test: it then tests false, where a
    // raw pointer would dangle.
    Engine::Ref<RewardPopup> popup = RewardPopup::INSTANCE();
    popup->Show();
    Frames(4);
    popup->Close();
    EXPECT_TRUE(popup->IsClosing());
    Frames(1);
    // The scale is already below 1 after one frame, while the popup still exists.
    EXPECT_LT(BodyScale(popup.Get()), 1.0f);
    Frames(3);
    EXPECT_FALSE(popup);
    RewardPopup* again = RewardPopup::INSTANCE();
    ASSERT_NE(again, nullptr);
    // An empty call list shows that this is a new object, as the destroyed one had recorded its
    // show.
    EXPECT_TRUE(again->calls.empty());
}

TEST_F(PopupBasesTest, ShowDuringCloseKeepsThePopup) {
    NewCanvas("Canvas", 0);
    Engine::Ref<RewardPopup> popup = RewardPopup::INSTANCE();
    popup->Show();
    Frames(4);
    popup->Close();
    Frames(1);
    EXPECT_EQ(RewardPopup::INSTANCE(), popup.Get()); // still the closing one
    // Showing again cancels the close, which would otherwise destroy the popup when it ends.
    popup->Show();
    EXPECT_FALSE(popup->IsClosing());
    // Six frames are more than the close needed in the test above, so a close still running would
    // have destroyed the popup by now.
    Frames(6);
    ASSERT_TRUE(popup);
    EXPECT_FLOAT_EQ(BodyScale(popup.Get()), 1.0f);
    // The second show runs both callbacks again, although the popup was never destroyed in
    // between.
    EXPECT_EQ(popup->calls, (std::vector<std::string>{"begin", "complete", "begin", "complete"}));
}

TEST_F(PopupBasesTest, CloseWithoutAnimationDestroysAtOnce) {
    NewCanvas("Canvas", 0);
    Engine::Ref<RewardPopup> popup = RewardPopup::INSTANCE();
    popup->advancedConfig.animScaleWhenClose = false;
    popup->Show();
    popup->Close();
    EXPECT_FALSE(popup->IsClosing());
    // No frame has passed since Close, so the old object is only marked for destruction, and
    // INSTANCE must already look past it.
    EXPECT_NE(RewardPopup::INSTANCE(), popup.Get()); // the dying one no longer counts
}

TEST_F(PopupBasesTest, ClosingInShowBeginEndsTheShow) {
    NewCanvas("Canvas", 0);
    Engine::Ref<RewardPopup> popup = RewardPopup::INSTANCE();
    // Set before Show, since PopupShowBegin reads it during that call.
    popup->closeInBegin = true;
    popup->Show();
    EXPECT_TRUE(popup->IsClosing());
    Frames(4);
    EXPECT_FALSE(popup); // closed, and PopupShowComplete never ran
}

TEST_F(PopupBasesTest, DataIsReadBackByKeyWithDefaultsForAbsentOrMistypedValues) {
    NewCanvas("Canvas", 0);
    RewardPopup* popup = RewardPopup::INSTANCE();
    popup->Show({{"gold", 250}, {"title", "Daily gift"}});
    EXPECT_EQ(popup->GetData<int>("gold", 0), 250);
    // The value was stored as an integer and can be read as int or as double.
    EXPECT_DOUBLE_EQ(popup->GetData<double>("gold", 0), 250.0);
    EXPECT_EQ(popup->GetData<std::string>("title", ""), "Daily gift");
    EXPECT_EQ(popup->GetData<int>("missing", 7), 7);
    Engine::LogCapture log;
    // A string asked for as int gives the caller's default of 3 and a log entry, not an exception.
    EXPECT_EQ(popup->GetData<int>("title", 3), 3);
    EXPECT_TRUE(log.Contains("\"title\" has another type"));

    popup->Show({{"level", 2}}); // a new show replaces the data
    // The gold of the first show is gone rather than merged with the new data, so the default
    // comes back.
    EXPECT_EQ(popup->GetData<int>("gold", -1), -1);
    EXPECT_EQ(popup->GetData<int>("level", 0), 2);
}

} // namespace PopupBasesTest
