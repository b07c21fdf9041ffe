/*
 * Takes in pointer and key events as they arrive and publishes key edges once per frame. Device
 * events and injected ones meet in Deliver for pointers and KeyChanged for keys. Pointers go on to
 * the event system at once, and held state changes at once too, while key edges and the back
 * signal wait in pending fields until the Input phase hook runs BeginFrame. The runtime and the
 * host must still exist when this object is destroyed, since the destructor unregisters from both.
 */
#include "platform/input/InputSystem.h"

#include "platform/engine/AppHost.h"
#include "platform/engine/InputBlock.h"
#include "platform/engine/Log.h"
#include "platform/render/Screen.h"

#include <algorithm>

namespace Engine {
namespace {

InputSystem* g_current = nullptr;

} // namespace

InputSystem::InputSystem(Runtime& runtime, EventSystem* events, AppHost* host)
    : runtime_(&runtime), events_(events), host_(host), previous_(g_current) {
    // The system that was current is remembered in previous_ and becomes current again when this
    // one is destroyed while live.
    g_current = this;
    hook_ = runtime.AddPhaseHook(FramePhase::Input, [this] { BeginFrame(); });
    if (host_) listener_ = host_->AddEventListener([this](const SDL_Event& e) { HandleEvent(e); });
}

InputSystem::~InputSystem() {
    // Both callbacks capture `this`, so they must be gone before the object is.
    if (host_ && listener_) host_->RemoveEventListener(listener_);
    runtime_->RemovePhaseHook(hook_);
    if (g_current == this) g_current = previous_;
}

InputSystem* InputSystem::Current() { return g_current; }

void InputSystem::BeginFrame() {
    // A key pressed and released between two frames shows as both down and up in the next one,
    // though GetKey is already false.
    down_ = pendingDown_;
    up_ = pendingUp_;
    pendingDown_.reset();
    pendingUp_.reset();
    backThisFrame_ = backPending_;
    backPending_ = false;
    if (!backThisFrame_) return;
    // Because of the copy, a listener removed by an earlier one still runs this time, and one
    // added now first runs on the next back signal.
    const auto listeners = backListeners_; // listeners may add or remove listeners
    for (const auto& [token, fn] : listeners) {
        // One listener's exception does not keep the later ones from running.
        try {
            fn();
        } catch (const std::exception& e) {
            Log::Error(std::string("Back listener failed: ") + e.what());
        }
    }
}

int InputSystem::AddBackListener(std::function<void()> listener) {
    const int token = nextToken_++;
    backListeners_.emplace_back(token, std::move(listener));
    return token;
}

void InputSystem::RemoveBackListener(int token) {
    std::erase_if(backListeners_, [token](const auto& l) { return l.first == token; });
}

void InputSystem::Deliver(const PointerInput& input) {
    // Under a block the game sees no new press and no movement, but releases still count so
    // that no pointer stays held. The event system still gets everything: the cover's own
    // canvas takes its taps there.
    const bool blocked = InputBlock::IsBlocked();
    // The mouse moves the position at any time, a finger only if it is the oldest one held or
    // nothing is held. The first press passes as well, since it joins pressed_ only below.
    if (!blocked && (input.pointerId == -1 || pressed_.empty() || pressed_.front() == input.pointerId))
        pointerPosition_ = input.position;
    if (input.phase == PointerPhase::Down) {
        // A repeated Down for the same pointer must not count twice in pressedCount().
        if (!blocked && std::find(pressed_.begin(), pressed_.end(), input.pointerId) == pressed_.end())
            pressed_.push_back(input.pointerId);
    } else if (input.phase == PointerPhase::Up || input.phase == PointerPhase::Cancel) {
        std::erase(pressed_, input.pointerId);
    }
    if (events_) events_->Submit(input);
}

void InputSystem::InjectPointer(PointerPhase phase, int pointerId, glm::vec2 position) {
    Deliver(PointerInput{pointerId, phase, position});
}

void InputSystem::InjectKey(SDL_Scancode key, bool down) { KeyChanged(key, down, false); }

// Returns the finger's slot, or -2 if it is unknown and `create` is false; -1 is already the
// mouse's pointer id. Ids are stored plus one so that 0 can mark a free slot, and free slots are
// reused before the list grows.
int InputSystem::FingerSlot(SDL_FingerID finger, bool create) {
    // Finger ids are arbitrary 64-bit values; pointers get small stable numbers instead.
    for (size_t i = 0; i < fingers_.size(); ++i)
        if (fingers_[i] == finger + 1) return static_cast<int>(i);
    if (!create) return -2;
    for (size_t i = 0; i < fingers_.size(); ++i)
        if (fingers_[i] == 0) {
            fingers_[i] = finger + 1;
            return static_cast<int>(i);
        }
    fingers_.push_back(finger + 1);
    return static_cast<int>(fingers_.size() - 1);
}

glm::vec2 InputSystem::WindowToScreen(Uint32 windowId, int x, int y) const {
    // Window coordinates are logical points; the drawable may have more pixels (high DPI).
    int w = 0, h = 0;
    if (SDL_Window* window = SDL_GetWindowFromID(windowId)) SDL_GetWindowSize(window, &w, &h);
    const glm::vec2 screen = Screen::size();
    // An unknown window leaves the size at 0, and the coordinates pass through unscaled.
    if (w <= 0 || h <= 0) return {static_cast<float>(x), static_cast<float>(y)};
    // In a window 400 points wide on an 800-pixel screen, x = 100 becomes 200.
    return {x * screen.x / static_cast<float>(w), y * screen.y / static_cast<float>(h)};
}

void InputSystem::KeyChanged(SDL_Scancode key, bool down, bool repeat) {
    if (key <= SDL_SCANCODE_UNKNOWN || key >= SDL_NUM_SCANCODES) return;
    // Under a block only releases count (no key stays held); nothing reaches the game.
    if (down && InputBlock::IsBlocked()) return;
    // Read once so that one Escape press either raises the back signal or goes to the input field,
    // never both. Android back raises the signal even during editing.
    const bool editing = events_ && events_->selected();
    if (down && !repeat) {
        // A second press without a release in between makes no new edge.
        if (!held_[key]) pendingDown_[key] = true;
        held_[key] = true;
        if (key == SDL_SCANCODE_AC_BACK || (key == SDL_SCANCODE_ESCAPE && !editing)) backPending_ = true;
    } else if (!down) {
        // A key whose press was dropped under a block was never held, so its release makes no up
        // edge.
        if (held_[key]) pendingUp_[key] = true;
        held_[key] = false;
    }
    // Repeats count here, so holding Backspace keeps sending deletions.
    if (down && editing) {
        switch (key) {
            case SDL_SCANCODE_BACKSPACE: events_->SubmitKey(EditKey::Backspace); break;
            case SDL_SCANCODE_RETURN:
            case SDL_SCANCODE_KP_ENTER: events_->SubmitKey(EditKey::Enter); break;
            case SDL_SCANCODE_ESCAPE: events_->SubmitKey(EditKey::Escape); break;
            default: break;
        }
    }
}

void InputSystem::HandleEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
            Deliver(PointerInput{-1, e.type == SDL_MOUSEBUTTONDOWN ? PointerPhase::Down : PointerPhase::Up,
                                 WindowToScreen(e.button.windowID, e.button.x, e.button.y)});
            return;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return;
            Deliver(PointerInput{-1, PointerPhase::Move, WindowToScreen(e.motion.windowID, e.motion.x, e.motion.y)});
            return;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Only a touch-down claims a slot; motion or release of an unknown finger is ignored.
            const int slot = FingerSlot(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
            if (slot < 0) return;
            // SDL reports touches as fractions of the window, from 0 to 1.
            const glm::vec2 p = glm::vec2(e.tfinger.x, e.tfinger.y) * Screen::size();
            const PointerPhase phase = e.type == SDL_FINGERDOWN ? PointerPhase::Down
                                       : e.type == SDL_FINGERUP ? PointerPhase::Up
                                                                : PointerPhase::Move;
            Deliver(PointerInput{slot, phase, p});
            // Freed only after delivery, so the release carries the same pointer id as the press.
            if (phase == PointerPhase::Up) fingers_[static_cast<size_t>(slot)] = 0;
            return;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: KeyChanged(e.key.keysym.scancode, e.type == SDL_KEYDOWN, e.key.repeat != 0); return;
        case SDL_TEXTINPUT:
            if (events_ && !InputBlock::IsBlocked()) events_->SubmitText(e.text.text);
            return;
        default: return;
    }
}

} // namespace Engine
