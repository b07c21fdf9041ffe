/*
 * Exercises the popup that OpenPopup puts on screen through the layer controller. The overloads
 * differ in which buttons they show; a press plays a click, may report true or false to the
 * caller's action, and usually closes the popup. Closing runs an animation, so the tests call
 * Settle before they look at the layer again. A closed popup is cached and reused, which is why
 * several tests check that buttons and actions of one use do not reach the next.
 */
#include "tests/framework/ui/LayerFixture.h"

#include "framework/services/ZuLanguage.h"
#include "framework/ui/LPopup.h"
#include "framework/ui/ZuUiSound.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace ZuSdk::LayerTest {
namespace {

// The sound player set in SetUp captures nothing, so it reaches the running test's list through
// this pointer. It is valid from SetUp to TearDown.
std::vector<std::string>* g_clicks = nullptr; // the sounds the popup asked for

// The shipped LPopup template, through a controller searching the default "UI/Layers".

class PopupTest : public LayerFixture {
protected:
    void SetUp() override {
        LayerFixture::SetUp();
        g_clicks = &clicks;
        UiSound::SetPlayer([](const std::string& name) { g_clicks->push_back(name); });
        ZuLanguage::Reset();
        // Labels are compared as English text, so a language left by another test must not show
        // through.
        ZuLanguage::SetCurrentLanguage("English");
        Frames(1);
    }
    void TearDown() override {
        // The player goes first: a click arriving after g_clicks is cleared would write through a
        // null pointer.
        UiSound::SetPlayer(nullptr);
        g_clicks = nullptr;
        ZuLanguage::Reset();
        LayerFixture::TearDown();
    }

    // Lets an opening or closing clip finish.
    void Settle() { Frames(6); }

    // Looks at the whole hierarchy, so a button that is itself active inside a hidden button group
    // counts as not shown. An unset reference counts as not shown too.
    static bool Shown(const Engine::Ref<Engine::Button>& b) { return b && b->gameObject()->activeInHierarchy(); }

    std::vector<bool> results;
    std::vector<std::string> clicks;
    // Makes an action that notes each report in results. It holds a pointer to the fixture, so it
    // must not be called after the test has ended.
    LPopup::Result Record() {
        return [this](bool ok) { results.push_back(ok); };
    }
};

TEST_F(PopupTest, TheThreeFormsShowTheirButtons) {
    struct Case {
        const char* name;
        std::function<LPopup*(LPopup::Result)> open;
        // What must be visible: the group around the buttons, the OK button, the second button and
        // the closing cross. An empty label removes its button, as in the last case, where the
        // group shows the second button alone. In the two longest calls the flag after the action
        // decides about the cross.
        bool group, ok, actionCancel, cross;
        const char* okLabel;
        const char* cancelLabel;
    } cases[] = {
        {"message", [](LPopup::Result) { return LPopup::OpenPopup("ERROR", "m1", true); }, false, false, false, true,
         nullptr, nullptr},
        {"message, not closable", [](LPopup::Result) { return LPopup::OpenPopup("ERROR", "m2", false); }, false, false,
         false, false, nullptr, nullptr},
        {"OK", [](LPopup::Result r) { return LPopup::OpenPopup("NOTIFICATION", "m3", r, true); }, true, true, false,
         true, "OK", nullptr},
        {"full", [](LPopup::Result r) { return LPopup::OpenPopup("NOTICE", "m4", "UPDATE", "LATE", r, false, true); },
         true, true, true, false, "UPDATE", "LATE"},
        {"second button only",
         [](LPopup::Result r) { return LPopup::OpenPopup("NOTICE", "m5", "", "LATE", r, true, false); }, true, false,
         true, true, nullptr, "LATE"},
    };
    for (const Case& c : cases) {
        LPopup* p = c.open(Record());
        ASSERT_NE(p, nullptr) << c.name;
        EXPECT_EQ(p->position, ZuLayer::Position::Bootom);
        EXPECT_EQ(p->layerAnimType, ZuLayer::AnimType::Popup);
        EXPECT_EQ(p->gButtonGroup->activeSelf(), c.group) << c.name;
        EXPECT_EQ(Shown(p->btOk), c.ok) << c.name;
        EXPECT_EQ(Shown(p->btActionCancel), c.actionCancel) << c.name;
        EXPECT_EQ(Shown(p->btCancel), c.cross) << c.name;
        EXPECT_EQ(p->btCancel2->interactable, c.cross) << c.name << ": the background closes with the cross";
        if (c.okLabel) {
            EXPECT_EQ(p->txtBtOk->text, c.okLabel) << c.name;
        }
        if (c.cancelLabel) {
            EXPECT_EQ(p->txtBtCancel->text, c.cancelLabel) << c.name;
        }
        Settle();
        // Each case ends with the layer gone, so the next OpenPopup starts from no popup and
        // cannot be handed this one.
        p->Close();
        Settle();
        ASSERT_FALSE(controller->IsLayerExisted("LPopup")) << c.name;
    }
    EXPECT_TRUE(results.empty()) << "closing from code reports nothing";
}

TEST_F(PopupTest, TextsAreTranslated) {
    ZuLanguage::SetCurrentLanguage("French");
    LPopup* p =
        LPopup::OpenPopup("ERROR", "50_PopupContents/SYS_ASSET_MISSING", "UPDATE", "LATE", nullptr, true, false);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->txtTitle->text, "ERREUR");
    EXPECT_EQ(p->txtInfo->text, "Des données du jeu manquent.\nVeuillez réessayer.");
    EXPECT_EQ(p->txtBtOk->text, "METTRE À JOUR");
    EXPECT_EQ(p->txtBtCancel->text, "PLUS TARD");
    // The key is kept beside the translated txtInfo, so code can still identify the message
    // whatever language is set.
    EXPECT_EQ(p->content, "50_PopupContents/SYS_ASSET_MISSING") << "the untranslated text is remembered";
}

TEST_F(PopupTest, TheSameTextReturnsTheShownPopupAndAnotherStacksAbove) {
    LPopup* first = LPopup::OpenPopup("ERROR", "x", true);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(LPopup::OpenPopup("ERROR", "x", true), first);
    // The message text alone decides. The other title, the action and the OK button of this call
    // are all dropped, so a caller can't count on its action being used when the text is already
    // showing.
    EXPECT_EQ(LPopup::OpenPopup("NOTIFICATION", "x", Record(), false), first) << "unchanged, whatever the form";
    EXPECT_FALSE(first->gButtonGroup->activeSelf());
    LPopup* second = LPopup::OpenPopup("ERROR", "y", true);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_EQ(Names(ZuLayer::Position::Bootom), (std::vector<std::string>{"LPopup_1", "LPopup_2"}));
    EXPECT_GT(second->canvas->sortingOrder, first->canvas->sortingOrder);
    // GetLayer returns the topmost of several popups, here the one opened last.
    EXPECT_EQ(controller->GetLayer<LPopup>(), second);
    // The top one decides: "x" is no longer the shown popup's text.
    EXPECT_NE(LPopup::OpenPopup("ERROR", "x", true), first);
}

// OK reports true, and lockClose keeps the popup open after it. The second button reports false
// and closes even when locked. The cross closes as well, but reports false only when there is no
// second button; beside one it stays silent, so that dismissing is not taken for a choice.
TEST_F(PopupTest, ButtonsCloseAndReport) {
    struct Case {
        const char* name;
        bool withCancel;
        bool lockClose;
        void (LPopup::*press)();
        bool staysOpen;
        std::vector<bool> reported;
    } cases[] = {
        {"OK", true, false, &LPopup::BtOkClickListener, false, {true}},
        {"OK, locked", true, true, &LPopup::BtOkClickListener, true, {true}},
        {"second button", true, false, &LPopup::BtActionCancelClickListener, false, {false}},
        {"second button, locked", true, true, &LPopup::BtActionCancelClickListener, false, {false}},
        {"cross beside a second button", true, false, &LPopup::BtCancelClickListener, false, {}},
        {"cross with OK only", false, false, &LPopup::BtCancelClickListener, false, {false}},
    };
    int n = 0;
    for (const Case& c : cases) {
        results.clear();
        // A new text for each case keeps OpenPopup from returning a popup that is already shown.
        const std::string text = "message " + std::to_string(n++);
        LPopup* p = LPopup::OpenPopup("NOTICE", text, "OK", c.withCancel ? "LATE" : "", Record(), true, c.lockClose);
        ASSERT_NE(p, nullptr) << c.name;
        Settle();
        (p->*c.press)();
        Settle();
        EXPECT_EQ(results, c.reported) << c.name;
        EXPECT_EQ(controller->IsLayerExisted("LPopup"), c.staysOpen) << c.name;
        if (c.staysOpen) {
            // The locked popup must still be fully open, with no closing begun. It is then closed
            // by hand so that the next case starts empty.
            EXPECT_TRUE(p->isLayerAnimOpenDone) << c.name;
            p->Close();
            Settle();
        }
    }
}

TEST_F(PopupTest, PressedButtonsGoThroughTheirHandlers) {
    LPopup* p = LPopup::OpenPopup("NOTICE", "press", "OK", "LATE", Record(), true, false);
    ASSERT_NE(p, nullptr);
    Settle();
    p->btOk->Press();
    // Checked before any frame passes: the report comes with the press itself and does not wait
    // for the closing animation.
    EXPECT_EQ(results, std::vector<bool>{true});
    EXPECT_EQ(clicks, std::vector<std::string>{"buttonclick_1"}) << "the click sounds while the popup pops out";
    Settle();
    p = LPopup::OpenPopup("NOTICE", "press", "OK", "", Record(), true, false);
    Settle();
    p->btCancel2->Press();
    // There is no second button this time, so the background reports false just as the cross
    // would.
    EXPECT_EQ(results, (std::vector<bool>{true, false})) << "the background closes like the cross";
    Settle();
    p = LPopup::OpenPopup("NOTICE", "press", "OK", "", Record(), false, false);
    Settle();
    p->btCancel2->Press();
    EXPECT_EQ(results.size(), 2u) << "a popup that is not closable ignores its background";
    EXPECT_TRUE(controller->IsLayerExisted("LPopup"));
}

TEST_F(PopupTest, AReusedPopupStartsClean) {
    LPopup* p = LPopup::OpenPopup("NOTICE", "first", "UPDATE", "LATE", Record(), true, false);
    ASSERT_NE(p, nullptr);
    Settle();
    p->Close();
    Settle();
    // Closing already hides the buttons and disables the background. The next user gets the same
    // object, and a form without buttons would otherwise show those of the previous one.
    EXPECT_FALSE(p->gButtonGroup->activeSelf());
    EXPECT_FALSE(Shown(p->btOk));
    EXPECT_FALSE(p->btCancel2->interactable);
    LPopup* again = LPopup::OpenPopup("ERROR", "second", false);
    EXPECT_EQ(again, p) << "taken from the cache";
    EXPECT_FALSE(again->gButtonGroup->activeSelf());
    EXPECT_FALSE(Shown(again->btCancel));
    EXPECT_FALSE(again->btCancel2->interactable);
    EXPECT_EQ(again->txtInfo->text, "second");
}

TEST_F(PopupTest, AnActionThatOpensTheNextPopupKeepsItsOwnAction) {
    // Empty until the second action runs, which tells "not called" apart from a reported false.
    // Both actions capture by reference, so this variable has to outlive the popups' use of them.
    std::optional<bool> second;
    LPopup* p = LPopup::OpenPopup(
        "NOTICE", "first", "OK", "",
        [&](bool) {
            // This opens a popup from within the first one's action, in the middle of its OK
            // handling. Cleaning up the first popup must not clear or replace the action given
            // here.
            LPopup::OpenPopup(
                "NOTICE", "second", "OK", "", [&](bool ok) { second = ok; }, true, false);
        },
        true, false);
    ASSERT_NE(p, nullptr);
    Settle();
    p->BtOkClickListener();
    Settle();
    LPopup* next = controller->GetLayer<LPopup>();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->content, "second");
    // If the inner action had been lost, second would still be empty after this press.
    next->BtOkClickListener();
    EXPECT_EQ(second, true);
}

TEST_F(PopupTest, NoControllerNoPopup) {
    Engine::Destroy(controller->gameObject());
    // The frame lets the destruction take effect; after it both forms must return null, so callers
    // can't assume they get a popup.
    Frames(1);
    EXPECT_EQ(LPopup::OpenPopup("ERROR", "x", true), nullptr);
    EXPECT_EQ(LPopup::OpenPopup("ERROR", "x", Record(), true), nullptr);
}

TEST_F(PopupTest, ALayerNamedLPopupWithoutThePopupComponentIsClosedAgain) {
    // This plain layer takes the popup's name but lacks the LPopup component. OpenPopup must log
    // that, return null and close the layer it has just opened, or an empty layer would stay on
    // screen with nobody holding it.
    AddTemplate("LPopup");
    Engine::LogCapture log;
    EXPECT_EQ(LPopup::OpenPopup("ERROR", "x", true), nullptr);
    EXPECT_TRUE(log.Contains("no LPopup component"));
    EXPECT_FALSE(controller->IsLayerExisted("LPopup"));
}

} // namespace
} // namespace ZuSdk::LayerTest
