#pragma once
// ScrollRect: a viewport whose `content` (a RectTransform child of it, usually taller than the
// viewport) the player drags, on one or both axes, and which glides on after a flick and
// slows down. The content never leaves the viewport uncovered: it is clamped so its edges stay
// at or beyond the viewport's (a content smaller than the viewport sits at the top-left). Put a
// RectMask beside it to clip the rows outside, and a transparent raycast graphic on it so
// drags that start between rows are caught. Drags over buttons inside still scroll: a drag is
// never a click. Real time, so it scrolls over a paused game.

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/RectTransform.h"

namespace Engine {

class ScrollRect : public Behaviour, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    Ref<RectTransform> content;
    bool horizontal = false;
    bool vertical = true;
    bool inertia = true;
    // Share of the glide speed kept after one second (0-1; 0 stops at release).
    float decelerationRate = 0.135f;

    template <class B>
    static void Reflect(B& b) {
        b.Field("content", &ScrollRect::content)
            .Field("horizontal", &ScrollRect::horizontal)
            .Field("vertical", &ScrollRect::vertical)
            .Field("inertia", &ScrollRect::inertia)
            .Field("decelerationRate", &ScrollRect::decelerationRate);
    }

    // Canvas units per second the content glides at (0 while held or at rest).
    glm::vec2 velocity() const { return velocity_; }
    bool dragging() const { return dragging_; }
    void StopMovement() { velocity_ = glm::vec2(0.0f); }

    // Vertical position, 1 at the top of the content, 0 at its bottom; 1 when it all fits.
    float verticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float value);
    // Puts the content back inside its bounds now (after rows were added or removed).
    void Clamp();

    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    RectTransform* LaidOutContent() const;
    // How far the content may move down (positive y) from its top-aligned place.
    float ScrollRangeY() const;
    // `position` (the content's local position) moved back to where the content covers the
    // viewport.
    glm::vec2 Clamped(glm::vec2 position) const;

    glm::vec2 velocity_{0.0f};
    bool dragging_ = false;
};

} // namespace Engine
