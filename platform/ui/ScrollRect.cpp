#include "platform/ui/ScrollRect.h"

#include "platform/engine/Time.h"
#include "platform/ui/CanvasWalk.h"

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {

// Below this glide speed (canvas units per second) the content stops.
constexpr float kRestSpeed = 1;

// The content's lowest and highest offset along one axis that keep it covering the viewport:
// `lo`/`hi` are the content's edges at offset 0, `vlo`/`vhi` the viewport's. A content that
// fits has one place: its `alignHigh` edge (top; the left edge when false) on the viewport's.
void AxisRange(float lo, float hi, float vlo, float vhi, bool alignHigh, float& outMin, float& outMax) {
    if (hi - lo <= vhi - vlo) {
        outMin = outMax = alignHigh ? vhi - hi : vlo - lo;
        return;
    }
    outMin = vhi - hi; // its top (right) edge on the viewport's
    outMax = vlo - lo; // its bottom (left) edge on the viewport's
}

} // namespace

RectTransform* ScrollRect::LaidOutContent() const {
    RectTransform* c = content.Get();
    // Its anchors first: a content not laid out yet would be shifted by its anchors after
    // being clamped.
    if (c) c->UpdateLayout();
    return c;
}

glm::vec2 ScrollRect::Clamped(glm::vec2 p) const {
    const auto* viewport = dynamic_cast<const RectTransform*>(transform());
    const RectTransform* c = content.Get();
    if (!viewport || !c) return p;
    const UiRect v = viewport->rect(), r = c->rect();
    float lo = 0, hi = 0;
    if (vertical) {
        AxisRange(r.min.y, r.max.y, v.min.y, v.max.y, true, lo, hi);
        p.y = std::clamp(p.y, lo, hi);
    }
    if (horizontal) {
        AxisRange(r.min.x, r.max.x, v.min.x, v.max.x, false, lo, hi);
        p.x = std::clamp(p.x, lo, hi);
    }
    return p;
}

float ScrollRect::ScrollRangeY() const {
    const auto* viewport = dynamic_cast<const RectTransform*>(transform());
    const RectTransform* c = content.Get();
    if (!viewport || !c) return 0;
    return std::max(0.0f, c->rect().size().y - viewport->rect().size().y);
}

float ScrollRect::verticalNormalizedPosition() const {
    const auto* viewport = dynamic_cast<const RectTransform*>(transform());
    const RectTransform* c = content.Get();
    const float range = ScrollRangeY();
    if (!viewport || !c || range <= 0) return 1;
    const float top = viewport->rect().max.y - c->rect().max.y; // the offset that shows the top
    return std::clamp(1 - (c->localPosition().y - top) / range, 0.0f, 1.0f);
}

void ScrollRect::SetVerticalNormalizedPosition(float value) {
    const auto* viewport = dynamic_cast<const RectTransform*>(transform());
    RectTransform* c = LaidOutContent();
    if (!viewport || !c) return;
    const float top = viewport->rect().max.y - c->rect().max.y;
    glm::vec3 p = c->localPosition();
    p.y = top + (1 - std::clamp(value, 0.0f, 1.0f)) * ScrollRangeY();
    c->SetLocalPosition(p);
    StopMovement();
    Clamp();
}

void ScrollRect::Clamp() {
    RectTransform* c = LaidOutContent();
    if (!c) return;
    const glm::vec3 p = c->localPosition();
    const glm::vec2 q = Clamped({p.x, p.y});
    if (q.x != p.x || q.y != p.y) c->SetLocalPosition({q.x, q.y, p.z});
}

void ScrollRect::OnBeginDrag(PointerEventData&) {
    dragging_ = true;
    StopMovement();
}

void ScrollRect::OnDrag(PointerEventData& e) {
    RectTransform* c = LaidOutContent();
    const auto* viewport = dynamic_cast<const RectTransform*>(transform());
    if (!c || !viewport || !dragging_) return;
    glm::vec2 from, to;
    if (!ScreenToLocal(*viewport, e.position - e.delta, from) || !ScreenToLocal(*viewport, e.position, to)) return;
    glm::vec2 d = to - from;
    if (!horizontal) d.x = 0;
    if (!vertical) d.y = 0;
    const glm::vec3 p = c->localPosition();
    const glm::vec2 q = Clamped(glm::vec2(p.x, p.y) + d);
    c->SetLocalPosition({q.x, q.y, p.z});
    const float dt = Time::unscaledDeltaTime();
    if (dt > 0) velocity_ = glm::mix(velocity_, d / dt, 0.5f); // smoothed over the last moves
}

void ScrollRect::OnEndDrag(PointerEventData&) {
    dragging_ = false;
    if (!inertia) StopMovement();
}

void ScrollRect::LateUpdate() {
    RectTransform* c = LaidOutContent();
    if (!c || dragging_) return;
    if (glm::length(velocity_) < kRestSpeed) {
        velocity_ = glm::vec2(0.0f);
        Clamp(); // rows added or removed since: back inside
        return;
    }
    const float dt = Time::unscaledDeltaTime();
    const glm::vec3 p = c->localPosition();
    const glm::vec2 want = glm::vec2(p.x, p.y) + velocity_ * dt;
    const glm::vec2 q = Clamped(want);
    c->SetLocalPosition({q.x, q.y, p.z});
    velocity_ *= std::pow(std::clamp(decelerationRate, 0.0f, 1.0f), dt);
    // An edge stops the glide along its axis.
    if (q.x != want.x) velocity_.x = 0;
    if (q.y != want.y) velocity_.y = 0;
}

void ScrollRect::OnDisable() {
    dragging_ = false;
    StopMovement();
}

} // namespace Engine
