#pragma once
// ZuWindowMove: a draggable area (a custom title bar) for a borderless desktop window. Its
// rectangle is handed to the system's hit test each frame, so the system moves the window;
// where that is not supported, a press on it moves the window by the pointer's global desktop
// position (never window-local coordinates, which move with the window and make it shake).
// Nothing without a desktop window.

#include "platform/engine/Component.h"
#include "platform/ui/PointerEvents.h"

namespace ZuSdk {

class ZuWindowMove : public Engine::Behaviour,
                     public Engine::IPointerDownHandler,
                     public Engine::IDragHandler,
                     public Engine::IPointerUpHandler {
public:
    template <class B>
    static void Reflect(B&) {}

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void OnPointerDown(Engine::PointerEventData& e) override;
    void OnDrag(Engine::PointerEventData& e) override;
    void OnPointerUp(Engine::PointerEventData& e) override;

    // Where the window goes: its position at the press plus how far the pointer moved on the
    // desktop since.
    static glm::ivec2 MovedTo(glm::ivec2 windowAtPress, glm::ivec2 mouseAtPress, glm::ivec2 mouseNow) {
        return windowAtPress + (mouseNow - mouseAtPress);
    }

private:
    int region_ = 0;
    bool pressed_ = false;
    glm::ivec2 windowAtPress_{0};
    glm::ivec2 mouseAtPress_{0};
};

} // namespace ZuSdk
