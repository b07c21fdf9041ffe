// InputBlock: while a cover (a full-screen ad) holds it, the game gets no presses, keys, back
// signal or text; only raycasters marked ignoresInputBlock take pointers, and a press the
// game held when the block began ends as cancelled.

#include "UiTestSupport.h"

#include "platform/engine/InputBlock.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

#include <SDL.h>

using namespace Engine;

namespace {

// Holds an InputBlock around injected presses and key events and compares what the game receives
// with what an exempt canvas receives. The blocked state is shared by the whole program, as
// IsBlocked is asked without an object, while each InputBlock object holds it from Acquire until
// Release or the end of its scope. Presses are dropped under the block but releases still pass, so
// that nothing stays held after it.
class InputBlockTest : public UiTest::UiFixture {};

} // namespace

TEST_F(InputBlockTest, OnlyTheExemptCanvasTakesTapsWhileBlocked) {
    struct Case {
        const char* name;
        bool block;
        // Also decides whether there is a cover at all: without it only the game's canvas is
        // built.
        bool coverExempt;
        int gameClicks, coverClicks;
    };
    const Case cases[] = {
        {"no block: the game's button clicks", false, false, 1, 0},
        {"blocked: the game's button gets nothing", true, false, 0, 0},
        {"blocked: the exempt cover's button still clicks", true, true, 0, 1},
        {"no block: the cover above wins as usual", false, true, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int game = 0, cover = 0;
        Canvas* gameCanvas = NewCanvas("GameCanvas", 0);
        NewButton("Game", gameCanvas->transform(), {0, 0}, &game);
        Canvas* top = nullptr;
        if (c.coverExempt) {
            top = NewCanvas("Cover", 100);
            top->GetComponent<GraphicRaycaster>()->ignoresInputBlock = true;
            NewButton("Close", top->transform(), {0, 0}, &cover);
        }
        // Declared inside the loop so that the hold ends with each case; the next one starts
        // unblocked.
        InputBlock block;
        if (c.block) block.Acquire();
        Frames(1);
        Tap(ScreenOf({0, 0}));
        EXPECT_EQ(game, c.gameClicks);
        EXPECT_EQ(cover, c.coverClicks);
        EXPECT_EQ(InputBlock::IsBlocked(), c.block);
        EXPECT_EQ(input->pressedCount(), 0);
        // Both canvases put their button at the centre, so one left over could take the next
        // case's tap.
        Destroy(gameCanvas->gameObject());
        if (top) Destroy(top->gameObject());
        Frames(1);
    }
}

TEST_F(InputBlockTest, APressHeldWhenTheBlockBeginsIsCancelledNotClicked) {
    int clicks = 0;
    Button* button = NewButton("Game", NewCanvas("GameCanvas", 0)->transform(), {0, 0}, &clicks);
    Frames(1);
    input->InjectPointer(PointerPhase::Down, 3, ScreenOf({0, 0}));
    Frames(1);
    ASSERT_TRUE(button->isPressed());
    EXPECT_EQ(input->pressedCount(), 1);
    {
        // The braces bound the hold: leaving them lifts the block before the tap below.
        InputBlock block;
        block.Acquire();
        // The block begins and the finger lifts within the same frame, yet the button must see a
        // cancelled press and not a click.
        input->InjectPointer(PointerPhase::Up, 3, ScreenOf({0, 0}));
        Frames(1);
        EXPECT_FALSE(button->isPressed());
        EXPECT_EQ(clicks, 0);
        EXPECT_EQ(input->pressedCount(), 0); // releases still count: nothing stays held
    }
    Tap(ScreenOf({0, 0})); // the block is gone: clicks again
    EXPECT_EQ(clicks, 1);
}

TEST_F(InputBlockTest, PressesUnderTheBlockLeaveTheGamesPointerAlone) {
    Frames(1);
    // A known position from before the block, which the blocked press and move must not change.
    input->InjectPointer(PointerPhase::Move, -1, {100, 200});
    InputBlock block;
    block.Acquire();
    input->InjectPointer(PointerPhase::Down, -1, {500, 600});
    input->InjectPointer(PointerPhase::Move, -1, {700, 800});
    EXPECT_EQ(input->pressedCount(), 0);
    EXPECT_EQ(input->pointerPosition(), glm::vec2(100, 200));
    // Releases a press that was never counted. The count must not drop below zero, or the next
    // press would not bring it to 1.
    input->InjectPointer(PointerPhase::Up, -1, {700, 800});
    block.Release();
    input->InjectPointer(PointerPhase::Down, -1, {300, 400});
    EXPECT_EQ(input->pressedCount(), 1);
    EXPECT_EQ(input->pointerPosition(), glm::vec2(300, 400));
}

TEST_F(InputBlockTest, KeysBackAndTextAreDroppedButReleasesCount) {
    int backs = 0;
    input->AddBackListener([&backs] { ++backs; });
    Canvas* canvas = NewCanvas("Canvas", 0);
    GameObject* fieldGo = NewRect("Field", canvas->transform(), {0, 0}, {400, 100});
    fieldGo->AddComponent<Image>();
    auto* field = fieldGo->AddComponent<InputField>();
    field->textComponent = NewRect("Text", fieldGo->transform(), {0, 0}, {400, 100})->AddComponent<Text>();
    Frames(1);
    Tap(ScreenOf({0, 0}));
    // With the field focused, the text sent later would land in it if the block let it through.
    ASSERT_TRUE(field->isFocused());
    // Pressed before the block and released under it: the release has to arrive, or the key would
    // stay down for the game.
    input->HandleEvent(Key(SDL_SCANCODE_A, true)); // held from before the block
    Frames(1);

    InputBlock block;
    block.Acquire();
    input->HandleEvent(Key(SDL_SCANCODE_AC_BACK, true));
    input->HandleEvent(Key(SDL_SCANCODE_SPACE, true));
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    std::snprintf(text.text.text, sizeof text.text.text, "%s", "Rex");
    input->HandleEvent(text);
    input->HandleEvent(Key(SDL_SCANCODE_A, false));
    Frames(1);
    EXPECT_EQ(backs, 0);
    EXPECT_FALSE(input->backPressed());
    EXPECT_FALSE(input->GetKey(SDL_SCANCODE_SPACE));
    EXPECT_FALSE(input->GetKeyDown(SDL_SCANCODE_SPACE));
    EXPECT_TRUE(input->GetKeyUp(SDL_SCANCODE_A));
    EXPECT_FALSE(input->GetKey(SDL_SCANCODE_A));
    EXPECT_EQ(field->text, "");
}
