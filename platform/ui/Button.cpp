/*
 * Keeps a button's pressed state from pointer events, shifts its face while it is held and passes
 * clicks to the listeners.
 */
#include "platform/ui/Button.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/CanvasGroup.h"

namespace Engine {

bool Button::IsInteractable() const {
    return interactable && isActiveAndEnabled() && CanvasGroup::EffectOn(*gameObject()).interactable;
}

void Button::Sink(bool down) {
    // The offset is added and later subtracted, so a repeated call would shift the face twice;
    // sunk_ allows one move each way.
    if (down == sunk_) return;
    RectTransform* face = pressedMove.Get();
    if (!face) return;
    face->SetAnchoredPosition(face->anchoredPosition() + (down ? pressedOffset : -pressedOffset));
    sunk_ = down;
}

void Button::Press() {
    if (IsInteractable()) onClick.Invoke();
}

void Button::OnPointerDown(PointerEventData&) {
    if (!IsInteractable()) return;
    pressed_ = true;
    Sink(true);
}

void Button::OnPointerUp(PointerEventData&) {
    pressed_ = false;
    Sink(false);
}

void Button::OnPointerClick(PointerEventData&) { Press(); }

void Button::OnDisable() {
    pressed_ = false;
    Sink(false);
}

} // namespace Engine
