// Device input: mouse and fingers become pointers, touch-made mouse events are not counted
// twice, Esc and the Android back key raise the back signal (Esc ends text editing instead).

#include "UiTestSupport.h"

#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

#include <cstdio>
#include <string>

using namespace Engine;

namespace {

// Feeds hand-made SDL events to the input system and checks the clicks, key states and text that
// result. HandleEvent takes the event in at once, which already shows in the pressed count and the
// field's text, while clicks and the per-frame key and back states are checked after the next
// Frames call. A press and its release are therefore given separate frames.
class InputTest : public UiTest::UiFixture {
protected:
    // SDL_Event is a union, so motion and button events must be filled through their own member.
    // `which` names the source device; SDL_TOUCH_MOUSEID there marks a mouse event that SDL made
    // from a touch.
    static SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
            e.motion.which = which;
        } else {
            e.button.x = x;
            e.button.y = y;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.which = which;
        }
        return e;
    }
    // Finger coordinates are fractions of the window, so (0.5, 0.5) is the same point as the
    // mouse's (540, 960).
    static SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }
};

} // namespace

TEST_F(InputTest, MouseAndFingersClickButtonsAndTouchMadeMouseEventsAreIgnored) {
    Canvas* canvas = NewCanvas("Canvas", 0);
    int clicks = 0;
    NewButton("Button", canvas->transform(), {0, 0}, &clicks);
    Frames(1);

    input->HandleEvent(Mouse(SDL_MOUSEBUTTONDOWN, 540, 960));
    Frames(1);
    input->HandleEvent(Mouse(SDL_MOUSEBUTTONUP, 540, 960));
    Frames(1);
    EXPECT_EQ(clicks, 1);

    // A finger at the centre, with the mouse events SDL makes from it.
    input->HandleEvent(Finger(SDL_FINGERDOWN, 77, 0.5f, 0.5f));
    input->HandleEvent(Mouse(SDL_MOUSEBUTTONDOWN, 540, 960, SDL_TOUCH_MOUSEID));
    // The finger alone is counted; the mouse event made from it would bring this to 2.
    EXPECT_EQ(input->pressedCount(), 1);
    Frames(1);
    input->HandleEvent(Finger(SDL_FINGERUP, 77, 0.5f, 0.5f));
    input->HandleEvent(Mouse(SDL_MOUSEBUTTONUP, 540, 960, SDL_TOUCH_MOUSEID));
    Frames(1);
    // One more than before: the touch and its mouse copy give a single click.
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(input->pressedCount(), 0);
}

TEST_F(InputTest, BackComesFromEscAndTheAndroidBackKeyForOneFrame) {
    int backs = 0;
    input->AddBackListener([&backs] { ++backs; });
    for (SDL_Scancode key : {SDL_SCANCODE_ESCAPE, SDL_SCANCODE_AC_BACK}) {
        SCOPED_TRACE(key);
        input->HandleEvent(Key(key, true));
        EXPECT_FALSE(input->backPressed()); // visible from the next frame on
        Frames(1);
        EXPECT_TRUE(input->backPressed());
        // The down state and the back signal appear together in this frame, and the release swaps
        // them for the up state in the next.
        EXPECT_TRUE(input->GetKeyDown(key));
        EXPECT_TRUE(input->GetKey(key));
        input->HandleEvent(Key(key, false));
        Frames(1);
        EXPECT_FALSE(input->backPressed());
        EXPECT_TRUE(input->GetKeyUp(key));
        EXPECT_FALSE(input->GetKey(key));
    }
    // One call for each of the two keys; the releases add none.
    EXPECT_EQ(backs, 2);
}

TEST_F(InputTest, TypingGoesToTheSelectedFieldAndEscEndsTheEditInsteadOfGoingBack) {
    Canvas* canvas = NewCanvas("Canvas", 0);
    GameObject* fieldGo = NewRect("Field", canvas->transform(), {0, 0}, {400, 100});
    fieldGo->AddComponent<Image>();
    auto* field = fieldGo->AddComponent<InputField>();
    field->characterLimit = 5;
    auto* label = NewRect("Text", fieldGo->transform(), {0, 0}, {400, 100})->AddComponent<Text>();
    field->textComponent = label;
    std::string ended;
    field->onEndEdit.AddListener([&ended](const std::string& t) { ended = t; });
    Frames(1);

    Tap(ScreenOf({0, 0}));
    ASSERT_TRUE(field->isFocused());
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    // The hex escape ends at the following `x`, which is not a hex digit. The text has seven
    // characters in eight bytes, so a limit counted in bytes would cut it elsewhere.
    std::snprintf(text.text.text, sizeof text.text.text, "%s", "Rex\xC3\xA9xyz"); // "Rexéxyz"
    input->HandleEvent(text);
    EXPECT_EQ(field->text, "Rex\xC3\xA9x"); // five characters, the accented one counted once
    input->HandleEvent(Key(SDL_SCANCODE_BACKSPACE, true));
    // Takes off the last character, the `x`, and leaves both bytes of the accented one.
    EXPECT_EQ(field->text, "Rex\xC3\xA9");
    input->HandleEvent(Key(SDL_SCANCODE_ESCAPE, true));
    Frames(1);
    EXPECT_FALSE(field->isFocused());
    // Esc keeps what was typed: the listener gets the edited text, not the text from before the
    // edit.
    EXPECT_EQ(ended, "Rex\xC3\xA9");
    EXPECT_FALSE(input->backPressed());
    EXPECT_EQ(label->text, "Rex\xC3\xA9");
}
