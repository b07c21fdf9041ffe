/*
 * Edits one line of text at its end and shows it with a blinking caret. OnSelect sets focused_,
 * without which InsertText and HandleKey do nothing; their edits go through SetText, which raises
 * onValueChanged. OnDeselect raises onEndEdit, and LateUpdate copies the state to the text and
 * placeholder objects.
 */
#include "platform/ui/InputField.h"

#include "platform/engine/Time.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"

#include <SDL.h>

#include <cmath>

namespace Engine {
namespace {

// Counts the bytes that are not continuation bytes (10xxxxxx), so a two-byte "é" counts once.
size_t Utf8Length(std::string_view s) {
    size_t n = 0;
    for (unsigned char c : s) n += (c & 0xC0) != 0x80;
    return n;
}

void PopUtf8(std::string& s) {
    while (!s.empty()) {
        const unsigned char c = static_cast<unsigned char>(s.back());
        s.pop_back();
        if ((c & 0xC0) != 0x80) break;
    }
}

} // namespace

void InputField::SetText(std::string value) {
    if (value == text) return;
    text = std::move(value);
    onValueChanged.Invoke(text);
}

void InputField::OnSelect() {
    // A field that may not be edited gives the selection back without taking focus, so no
    // onEndEdit follows from this attempt.
    if (!interactable || !CanvasGroup::EffectOn(*gameObject()).interactable) {
        if (EventSystem* es = EventSystem::Current(); es && es->selected() == this) es->SetSelected(nullptr);
        return;
    }
    focused_ = true;
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_StartTextInput();
}

void InputField::OnDeselect() {
    if (!focused_) return;
    // Cleared before the event, so a listener that causes another OnDeselect does not raise
    // onEndEdit twice.
    focused_ = false;
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_StopTextInput();
    onEndEdit.Invoke(text);
}

void InputField::InsertText(std::string_view utf8) {
    if (!focused_) return;
    std::string next = text;
    for (size_t i = 0; i < utf8.size();) {
        size_t len = 1;
        const unsigned char c = static_cast<unsigned char>(utf8[i]);
        if (c >= 0xF0)
            len = 4;
        else if (c >= 0xE0)
            len = 3;
        else if (c >= 0xC0)
            len = 2;
        if (c < 0x20) { // control characters are keys, not text
            i += 1;
            continue;
        }
        // With a limit of 3, adding "cd" to "ab" stops at "abc"; the rest is dropped.
        if (characterLimit > 0 && Utf8Length(next) >= static_cast<size_t>(characterLimit)) break;
        next.append(utf8.substr(i, len));
        i += len;
    }
    SetText(std::move(next));
}

void InputField::HandleKey(EditKey key) {
    if (!focused_) return;
    switch (key) {
        case EditKey::Backspace: {
            std::string next = text;
            PopUtf8(next);
            SetText(std::move(next));
            break;
        }
        case EditKey::Enter:
        case EditKey::Escape:
            // Ending through the EventSystem clears its selection as well.
            if (EventSystem* es = EventSystem::Current(); es && es->selected() == this)
                es->SetSelected(nullptr);
            else
                OnDeselect();
            break;
        default: break; // the caret stays at the end: one-line entry of names and codes
    }
}

void InputField::LateUpdate() {
    if (Graphic* p = placeholder.Get()) {
        const bool show = text.empty() && !focused_;
        if (p->gameObject()->activeSelf() != show) p->gameObject()->SetActive(show);
    }
    Text* t = textComponent.Get();
    if (!t) return;
    // Shown for the first half of each unscaled second: on at 12.3, off at 12.7. The caret goes
    // into shown_, never into text.
    const bool caret = focused_ && std::fmod(Time::unscaledTime(), 1.0) < 0.5;
    shown_ = text;
    if (caret) shown_ += '|';
    if (t->text != shown_) t->text = shown_;
}

void InputField::OnDisable() {
    // Comes before focused_ is cleared, since OnDeselect returns early without focus and would
    // skip onEndEdit and stopping SDL text input.
    if (EventSystem* es = EventSystem::Current(); es && es->selected() == this) es->SetSelected(nullptr);
    focused_ = false;
}

} // namespace Engine
