#pragma once
// InputSystem: turns SDL's raw events (handed over by the AppHost's event listeners) into
// engine input:
//   - the mouse's left button and every finger become pointers for the EventSystem (the mouse
//     is pointer -1, fingers 0, 1, …; SDL's mouse events synthesised from touches are ignored,
//     so a finger is never counted twice); positions are converted to Screen pixels;
//   - keys, with "held", "went down this frame" and "went up this frame";
//   - Esc and the Android back key as the back signal (Esc ends text editing instead while an
//     InputField is selected); typed text and editing keys go to the selected InputField.
// InjectPointer feeds the same path as the device (automation taps and drags), so an injected
// press on a covered button does nothing either. Events that arrive between frames become
// visible in the next frame's Input phase. While InputBlock::IsBlocked() (a full-screen ad),
// key presses, the back signal and typed text are dropped, new pointer presses leave
// pressedCount() and pointerPosition() alone, and the event system lets pointers reach only
// the cover's own canvas. One input system per runtime; Current() is the
// live one. Main thread only.

#include "platform/engine/Runtime.h"
#include "platform/ui/EventSystem.h"

#include <SDL.h>

#include <bitset>
#include <functional>
#include <utility>
#include <vector>

namespace Engine {

class AppHost;

class InputSystem {
public:
    // `host` may be null (tests feed HandleEvent themselves). `events` may be null (no UI).
    InputSystem(Runtime& runtime, EventSystem* events, AppHost* host = nullptr);
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;
    ~InputSystem();

    static InputSystem* Current();

    void HandleEvent(const SDL_Event& e);
    // A pointer as the device would report it; `position` in Screen pixels.
    void InjectPointer(PointerPhase phase, int pointerId, glm::vec2 position);
    void InjectKey(SDL_Scancode key, bool down);

    // --- this frame's state ---
    bool GetKey(SDL_Scancode key) const { return held_[key]; }
    bool GetKeyDown(SDL_Scancode key) const { return down_[key]; }
    bool GetKeyUp(SDL_Scancode key) const { return up_[key]; }
    // True in the frame after Esc or Android back was pressed.
    bool backPressed() const { return backThisFrame_; }
    // Called in the Input phase of that frame, in the order added. Returns a token.
    int AddBackListener(std::function<void()> listener);
    void RemoveBackListener(int token);
    // The last position of the mouse or the first finger, in Screen pixels.
    glm::vec2 pointerPosition() const { return pointerPosition_; }
    // Pointers (mouse button or fingers) held down now.
    int pressedCount() const { return static_cast<int>(pressed_.size()); }

private:
    void BeginFrame();
    void Deliver(const PointerInput& input);
    int FingerSlot(SDL_FingerID finger, bool create);
    glm::vec2 WindowToScreen(Uint32 windowId, int x, int y) const;
    void KeyChanged(SDL_Scancode key, bool down, bool repeat);

    Runtime* runtime_;
    EventSystem* events_;
    AppHost* host_;
    int hook_ = 0;
    int listener_ = 0;
    InputSystem* previous_ = nullptr;
    std::bitset<SDL_NUM_SCANCODES> held_, down_, up_, pendingDown_, pendingUp_;
    bool backPending_ = false, backThisFrame_ = false;
    std::vector<std::pair<int, std::function<void()>>> backListeners_;
    int nextToken_ = 1;
    std::vector<SDL_FingerID> fingers_; // slot → finger id (0 = free slot)
    std::vector<int> pressed_;          // pointer ids held down
    glm::vec2 pointerPosition_{0.0f};
};

} // namespace Engine
