#pragma once
// Button: clicks on its object (or the graphics below it in the hierarchy) call the onClick
// listeners while it is interactable: its own switch, active and enabled, and every
// CanvasGroup above it interactable. While pressed, `pressedMove` (typically the button's face
// over a darker base) sinks by `pressedOffset` and comes back on release; a press on a
// button that is not interactable does nothing.

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiEvent.h"

namespace Engine {

class Button : public Behaviour, public IPointerDownHandler, public IPointerUpHandler, public IPointerClickHandler {
public:
    bool interactable = true;
    Ref<RectTransform> pressedMove;
    glm::vec2 pressedOffset{0, -10};
    UiEvent<> onClick;

    template <class B>
    static void Reflect(B& b) {
        b.Field("interactable", &Button::interactable)
            .Field("pressedMove", &Button::pressedMove)
            .Field("pressedOffset", &Button::pressedOffset);
    }

    bool IsInteractable() const;
    bool isPressed() const { return pressed_; }
    // Clicks as a pointer would, if interactable (for code paths that do not go through the
    // pointer, e.g. a hardware back key mapped to a close button).
    void Press();

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerClick(PointerEventData& e) override;
    void OnDisable() override;

private:
    void Sink(bool down);
    bool pressed_ = false;
    bool sunk_ = false;
};

} // namespace Engine
