/*
 * Checks the layer controller: how it stacks, names, orders, caches and destroys layers, how it
 * derives canvas scaling from the screen, and where it loads templates. Positions have separate
 * stacks; showing takes a cached instance before creating one, and closing puts the layer into the
 * cache unless it allows destruction. Tests drive this through Show and Close and compare names,
 * sorting orders, plane distances and the hook log. Screen size and the resource root are
 * engine-wide, so tests that change them finish at 1080 by 1920 and with the usual root.
 */
#include "tests/framework/ui/LayerFixture.h"

#include "framework/services/ZuDebug.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

namespace ZuSdk::LayerTest {
namespace {

using P = ZuLayer::Position;
using A = ZuLayer::AnimType;

class ControllerTest : public LayerFixture {
protected:
    void SetUp() override {
        LayerFixture::SetUp();
        // Start values per position: the first entry is for Bootom, the second for Middle. They
        // are in place before the frame in which the controller starts.
        controller->deepOrderStarts = {10, 100, 200};
        controller->planeDistanceStarts = {900, 600, 300};
        Frames(1); // the controller's Start
    }
};

TEST_F(ControllerTest, SameNameTwiceStacksTwoInstancesWithSuffixesOrdersAndDistances) {
    AddTemplate("LA");
    AddTemplate("LM", {.position = P::Middle});
    auto* mask = Engine::GameObject::Create("Mask");
    mask->SetActive(false);
    controller->layerMiniMask = mask;

    RecordingLayer* first = Show("LA");
    RecordingLayer* second = Show("LA");
    RecordingLayer* middle = Show("LM");
    ASSERT_TRUE(first && second && middle);
    EXPECT_NE(first, second);
    EXPECT_EQ(Names(P::Bootom), (std::vector<std::string>{"LA_1", "LA_2"}));
    EXPECT_EQ(Names(P::Middle), (std::vector<std::string>{"LM_1"}));
    // Within a stack the order rises by 5 and the plane distance falls by 100 per layer: 10 then
    // 15, 900 then 800. Middle starts again at 100.
    EXPECT_EQ(first->canvas->sortingOrder, 10);
    EXPECT_EQ(second->canvas->sortingOrder, 15);
    EXPECT_EQ(middle->canvas->sortingOrder, 100);
    EXPECT_FLOAT_EQ(first->canvas->planeDistance, 900);
    EXPECT_FLOAT_EQ(second->canvas->planeDistance, 800);
    EXPECT_EQ(second->layerIndex, 1);
    EXPECT_EQ(first->canvas->renderMode, Engine::RenderMode::ScreenSpaceCamera);
    EXPECT_FALSE(InputOn(first)); // covered
    EXPECT_TRUE(InputOn(second));
    EXPECT_TRUE(mask->activeSelf());
}

TEST_F(ControllerTest, MissingTemplateLogsAndReturnsNullWithoutChangingAnything) {
    // The message goes through ZuDebug, so it is switched on for this one call and off again for
    // the tests that follow.
    ZuDebug::SetEnabled(true);
    Engine::LogCapture log;
    EXPECT_EQ(controller->ShowLayer("LNowhere"), nullptr);
    ZuDebug::SetEnabled(false);
    EXPECT_TRUE(log.Contains("LNowhere Layer not found from local"));
    for (P p : {P::Bootom, P::Middle, P::Top}) EXPECT_TRUE(controller->LayersAt(p).empty());
}

TEST_F(ControllerTest, ClosingACoveredLayerRenumbersAboveAndReEnablesNoOne) {
    AddTemplate("LA");
    AddTemplate("LB");
    AddTemplate("LC");
    RecordingLayer* a = Show("LA");
    RecordingLayer* b = Show("LB");
    RecordingLayer* c = Show("LC");
    a->gameObject()->SetActive(false); // as a slide-hide would leave it
    HookLog().clear();

    b->Close();
    // Closing LB lowers LC's index from 2 to 1 but does not rename it. LA is active again and
    // reloaded, yet stays without input because LC still covers it.
    EXPECT_EQ(Names(P::Bootom), (std::vector<std::string>{"LA_1", "LC_3"}));
    EXPECT_EQ(c->layerIndex, 1);
    EXPECT_TRUE(a->gameObject()->activeSelf());
    EXPECT_FALSE(InputOn(a));
    EXPECT_EQ(HookLog(), (std::vector<std::string>{"LA:ReloadLayer", "LB:BeforeHideLayer", "LB:HideLayer"}));
    EXPECT_FALSE(b->gameObject()->activeSelf());
    EXPECT_EQ(controller->GetLayerCache("LB"), b);
}

// The hooks a step causes, after the setup has run.
struct HookCase {
    const char* name;
    std::function<void(ControllerTest&)> setup;
    std::function<void(ControllerTest&)> step;
    std::vector<std::string> hooks;
};

TEST_F(ControllerTest, HookOrderTable) {
    const std::vector<HookCase> cases = {
        {"new layer", [](auto&) {}, [](auto& t) { t.Show("LA"); }, {"LA:StartLayer", "LA:ShowLayer", "LA:EnableLayer"}},
        {"covering layer",
         [](auto& t) { t.Show("LA"); },
         [](auto& t) { t.Show("LB"); },
         {"LB:StartLayer", "LB:ShowLayer", "LA:DisableLayer", "LB:EnableLayer"}},
        {"closing the top",
         [](auto& t) {
             // The layer below is reloaded and enabled before the closing one runs its own hide
             // hooks.
             t.Show("LA");
             t.Show("LB");
         },
         [](auto& t) { t.controller->HideLayer("LB"); },
         {"LA:ReloadLayer", "LA:EnableLayer", "LB:BeforeHideLayer", "LB:HideLayer"}},
        {"reused from the cache",
         [](auto& t) { t.Show("LA")->Close(); },
         [](auto& t) { t.Show("LA"); },
         {"LA:ShowLayer", "LA:EnableLayer"}},
        {"closed twice",
         [](auto& t) { t.Show("LA"); },
         [](auto& t) {
             // The pointer is taken before the first Close, since a closed layer is no longer on
             // the stack to be found. The second Close must add no hooks.
             auto* l = t.controller->GetLayer("LA");
             l->Close();
             l->Close();
         },
         {"LA:BeforeHideLayer", "LA:HideLayer"}},
        {"hide all",
         [](auto& t) {
             // Hiding everything works from the bottom up and does not enable LA on the way, as
             // closing LB alone would.
             t.Show("LA");
             t.Show("LB");
         },
         [](auto& t) { t.controller->HideAllLayer(); },
         {"LA:DisableLayer", "LA:BeforeHideLayer", "LA:HideLayer", "LB:DisableLayer", "LB:BeforeHideLayer",
          "LB:HideLayer"}},
        {"ready layer then shown",
         [](auto& t) {
             // Start creates the ready layer and puts it aside, so StartLayer has already run by
             // the time the step shows it.
             t.controller->readyLayers = {"LA"};
             t.controller->Start();
         },
         [](auto& t) { t.Show("LA"); },
         {"LA:ShowLayer", "LA:EnableLayer"}},
    };
    for (const HookCase& c : cases) {
        SCOPED_TRACE(c.name);
        // HideAllLayer comes first because hiding a layer can put it into the cache, which is
        // emptied next. A cached LA left from an earlier case would be reused and its StartLayer
        // would be missing.
        controller->HideAllLayer();
        controller->layerCaches.clear();
        controller->templateLayers.clear();
        AddTemplate("LA");
        AddTemplate("LB");
        c.setup(*this);
        HookLog().clear();
        c.step(*this);
        EXPECT_EQ(HookLog(), c.hooks);
    }
}

TEST_F(ControllerTest, CachedLayersAreReusedOldestFirstWithFreshOrderAndName) {
    AddTemplate("LA");
    AddTemplate("LB");
    RecordingLayer* a1 = Show("LA");
    RecordingLayer* a2 = Show("LA");
    Show("LB");
    a2->Close(); // cached first
    a1->Close();
    HookLog().clear();

    RecordingLayer* reused = Show("LA");
    EXPECT_EQ(reused, a2);
    EXPECT_EQ(reused->gameObject()->name(), "LA_2"); // above LB_1
    // The order builds on the layer beneath, not on the index: index 1 counted from the start
    // value 10 would give 15.
    EXPECT_EQ(reused->canvas->sortingOrder, 25);     // LB_1's 20 + deepOrder
    EXPECT_EQ(reused->layerIndex, 1);
    EXPECT_TRUE(reused->gameObject()->activeSelf());
    EXPECT_EQ(std::count(HookLog().begin(), HookLog().end(), "LA:StartLayer"), 0);
    EXPECT_EQ(Show("LA"), a1);
}

TEST_F(ControllerTest, AllowDestroyLayersAreDestroyedAndGameLayersPurgedFromTheCache) {
    AddTemplate("LD", {.allowDestroy = true});
    AddTemplate("LG", {.isGameLayer = true});
    AddTemplate("LK");
    // Engine::Ref turns false once its object is destroyed, so the later checks can be made
    // without touching a dead pointer.
    Engine::Ref<ZuLayer> d = Show("LD");
    Engine::Ref<ZuLayer> g = Show("LG");
    Engine::Ref<ZuLayer> k = Show("LK");
    for (auto& l : {d, g, k}) l->Close();
    Frames(1);
    EXPECT_FALSE(d);
    EXPECT_EQ(controller->GetLayerCache("LG"), g.Get());
    HookLog().clear();
    // The cached game layer runs its disable and hide hooks again before DestroyLayer; the
    // ordinary layer LK stays in the cache.
    controller->RemoveLayerGame();
    EXPECT_EQ(HookLog(),
              (std::vector<std::string>{"LG:DisableLayer", "LG:BeforeHideLayer", "LG:HideLayer", "LG:DestroyLayer"}));
    Frames(1);
    EXPECT_FALSE(g);
    EXPECT_EQ(controller->GetLayerCache("LK"), k.Get());
}

TEST_F(ControllerTest, GetLayerByNamePrefersBootomAndByClassPrefersTop) {
    Engine::GameObject* proto = AddTemplate("LX");
    RecordingLayer* bottom = Show("LX");
    // New instances are copied from the prototype, so this affects the next one and leaves the
    // first at Bootom.
    proto->GetComponent<ZuLayer>()->position = P::Top; // a second, Top instance of the same name
    RecordingLayer* top = Show("LX");
    ASSERT_NE(bottom, top);
    EXPECT_EQ(controller->GetLayer("LX"), bottom);
    EXPECT_EQ(controller->GetLayer<RecordingLayer>(), top);
    EXPECT_TRUE(controller->IsCurrentLayer("LX"));
    EXPECT_EQ(controller->GetLayer("LY"), nullptr);
}

TEST_F(ControllerTest, CloseAllPopupBottomMatchesTheNameExactly) {
    AddTemplate("LPopup");
    AddTemplate("LPopupRate");
    Show("LPopup");
    Show("LPopupRate");
    Show("LPopup");
    // LPopup is also the beginning of LPopupRate, so a prefix match would close all three. The
    // survivor keeps its suffix 2.
    controller->CloseAllPopupBottom();
    EXPECT_EQ(Names(P::Bootom), (std::vector<std::string>{"LPopupRate_2"}));
}

struct ScreenCase {
    int w, h;
    float canvasScale;
    bool landscape, ipad;
};

TEST_F(ControllerTest, ScreenShapeTable) {
    // In portrait the weight depends on how narrow the screen is: 1080 / 2340 = 0.46 gives 0 and
    // 1080 / 1920 = 0.56 gives 1. In landscape 1920 x 1080 gives 0 and the wider 2340 x 1080 gives
    // 1. A square counts as landscape.
    const ScreenCase cases[] = {
        {2340, 1080, 1, true, false}, {1920, 1080, 0, true, false},  {1080, 2340, 0, false, false},
        {1536, 2048, 1, false, true}, {1080, 1920, 1, false, false}, {1080, 1080, 0, true, true},
    };
    for (const ScreenCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        Engine::Screen::SetSize(c.w, c.h);
        controller->CalculatorScale();
        EXPECT_FLOAT_EQ(controller->canvasScale, c.canvasScale);
        EXPECT_EQ(controller->IsLandscape(), c.landscape);
        EXPECT_EQ(controller->IsIpad(), c.ipad);
        EXPECT_EQ(controller->screenWidthCache, c.w);
    }
    // rectMain stands for the screen.
    auto* main = Engine::GameObject::CreateWith<Engine::RectTransform>("Main");
    auto* rt = static_cast<Engine::RectTransform*>(main->transform());
    // With both anchors on one point, sizeDelta is the rectangle's size. It is landscape while the
    // screen is portrait, so the result shows which of them is used.
    rt->anchorMin = rt->anchorMax = glm::vec2(0.5f);
    rt->sizeDelta = {2340, 1080};
    controller->rectMain = rt;
    Engine::Screen::SetSize(1080, 1920);
    controller->CalculatorScale();
    EXPECT_FLOAT_EQ(controller->canvasScale, 1);
    EXPECT_TRUE(controller->IsLandscape());
}

struct ResolutionCase {
    bool rotation;
    int w, h;
    glm::vec2 reference, landscapeSetting, expected;
};

TEST_F(ControllerTest, ReferenceResolutionFollowsOrientationOnlyWithRotation) {
    // Without rotation the reference stays as given. With it, a reference of the wrong orientation
    // has its sides swapped, or for landscape is replaced by resolutionLandscape when that is set;
    // one that already fits is kept, as in the fourth case.
    const ResolutionCase cases[] = {
        {false, 1920, 1080, {1080, 1920}, {0, 0}, {1080, 1920}},
        {true, 1920, 1080, {1080, 1920}, {0, 0}, {1920, 1080}},
        {true, 1920, 1080, {1080, 1920}, {2000, 1000}, {2000, 1000}},
        {true, 1920, 1080, {1920, 1080}, {2000, 1000}, {1920, 1080}},
        {true, 1080, 1920, {1920, 1080}, {0, 0}, {1080, 1920}},
    };
    AddTemplate("LA");
    for (const ResolutionCase& c : cases) {
        controller->allowScreenRotation = c.rotation;
        controller->resolutionLandscape = c.landscapeSetting;
        Engine::Screen::SetSize(c.w, c.h);
        controller->CalculatorScale();
        Engine::CanvasScaler scaler;
        scaler.referenceResolution = c.reference;
        controller->ReferenceResolution(scaler);
        EXPECT_EQ(scaler.referenceResolution, c.expected) << c.rotation << " " << c.w << "x" << c.h;
    }
    // Shown layers follow the match weight unless locked; the rotation setting leaves it alone.
    controller->allowScreenRotation = false;
    Engine::Screen::SetSize(1080, 2340);
    controller->CalculatorScale();
    ZuLayer* shown = Show("LA");
    ZuLayer* locked = Show("LA");
    // Both layers were shown at weight 0 for 1080 x 2340. The change to 1536 x 2048 gives weight
    // 1, which the locked layer must not take.
    locked->lockCanvasScale = true;
    Engine::Screen::SetSize(1536, 2048);
    controller->CalculatorScale();
    controller->ReloadCanvasScaler();
    EXPECT_FLOAT_EQ(shown->canvasScaler->matchWidthOrHeight, 1);
    EXPECT_FLOAT_EQ(locked->canvasScaler->matchWidthOrHeight, 0);
    Engine::Screen::SetSize(1080, 1920);
}

TEST_F(ControllerTest, FirstLayerIsShownAtStartWithFirstLoadLayer) {
    AddTemplate("LFirst");
    controller->firstLayer = "LFirst";
    controller->Start();
    EXPECT_EQ(HookLog(), (std::vector<std::string>{"LFirst:StartLayer", "LFirst:ShowLayer", "LFirst:EnableLayer",
                                                   "LFirst:FirstLoadLayer"}));
    // Going to the login leaves a single first layer on the stack, and FirstLoadLayer does not
    // follow its EnableLayer this time.
    controller->GotoLogin();
    EXPECT_EQ(Names(P::Bootom), (std::vector<std::string>{"LFirst_1"}));
    EXPECT_EQ(HookLog().back(), "LFirst:EnableLayer");
}

} // namespace
} // namespace ZuSdk::LayerTest

namespace ZuSdk::LayerTest {
namespace {

// Templates from resource files: path + "/" + name, and the orientation folder first when
// rotation is allowed.
TEST_F(ControllerTest, TemplatesLoadFromTheResourceFolderAndOrientationFolders) {
    const auto root = dataDir() / "assets";
    // The files differ in their tag alone, which tells the test the folder a template came from.
    // The stream is a temporary, so the file is flushed and closed before anything loads it.
    const auto write = [&](const std::string& file, const char* tag) {
        std::filesystem::create_directories((root / file).parent_path());
        std::ofstream(root / file) << R"({"name": "LFile", "tag": ")" << tag
                                   << R"(", "transform": {"type": "RectTransform"},
                                       "components": [{"type": "Canvas"}, {"type": "RecordingLayer"}]})";
    };
    write("UI/Layers/LFile.json", "Plain");
    write("UI/Layers/Portrait/LFile.json", "Portrait");
    Engine::Resources::SetRoot(root);
    // Emptied together with the change of root, so a template loaded earlier under the same path
    // cannot answer for the new folder.
    Engine::Resources::ClearCache();

    ZuLayer* plain = controller->ShowLayer("LFile");
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->gameObject()->tag(), "Plain"); // no rotation: no orientation folder
    EXPECT_EQ(plain->gameObject()->name(), "LFile_1");
    controller->allowScreenRotation = true;
    controller->CalculatorScale(); // portrait reference screen
    ZuLayer* portrait = controller->ShowLayer("LFile");
    ASSERT_NE(portrait, nullptr);
    EXPECT_EQ(portrait->gameObject()->tag(), "Portrait");
    Engine::Screen::SetSize(1920, 1080);
    controller->CalculatorScale(); // no Landscape folder: the plain template
    EXPECT_EQ(controller->ShowLayer("LFile")->gameObject()->tag(), "Plain");
    Engine::Screen::SetSize(1080, 1920);
    Engine::Resources::SetRoot(DINO_TEST_ASSETS);
    Engine::Resources::ClearCache();
}

} // namespace
} // namespace ZuSdk::LayerTest

namespace ZuSdk::LayerTest {
namespace {

TEST_F(ControllerTest, FocusMiniGameBringsTheDraggedWindowToTheFront) {
    AddTemplate("LW", {.position = P::Middle});
    auto* mask = Engine::GameObject::Create("Mask");
    controller->layerMiniMask = mask;
    ZuLayer* back = Show("LW");
    ZuLayer* front = Show("LW");
    for (ZuLayer* l : {back, front}) {
        auto* drag = l->gameObject()->AddComponent<ZuDragLayerEvent>();
        drag->canvasGroup = l->gContentAll->GetComponent<Engine::CanvasGroup>();
        l->dragMini = drag;
    }
    // Without a focused window the mask goes off and the window checked here fades to 0.4.
    controller->FocusMiniGame(nullptr);
    EXPECT_FALSE(mask->activeSelf());
    EXPECT_FLOAT_EQ(back->dragMini->canvasGroup->alpha, 0.4f);

    // Focusing moves the window to the end of its stack and both are renumbered: the front one
    // drops to 100, the focused one gets 105 and distance 600 - 100 = 500.
    controller->FocusMiniGame(back->dragMini.Get());
    EXPECT_TRUE(mask->activeSelf());
    EXPECT_FLOAT_EQ(back->dragMini->canvasGroup->alpha, 1);
    EXPECT_EQ(back->canvas->sortingOrder, 105);
    EXPECT_EQ(front->canvas->sortingOrder, 100);
    EXPECT_FLOAT_EQ(back->canvas->planeDistance, 500);
    EXPECT_EQ(back->layerIndex, 1);
    EXPECT_EQ(controller->GetCurrentLayer(P::Middle), back);
}

} // namespace
} // namespace ZuSdk::LayerTest
