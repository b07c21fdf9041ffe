#include "platform/tween/TweenRecord.h"

#include "platform/tween/AlphaTarget.h"

#include <algorithm>

namespace Engine {
namespace {

// Frame times and durations arrive as floats; their sums miss exact boundaries by rounding
// errors, and a tween of 1 s driven by ten 0.1 s frames must end on the tenth.
constexpr double kEpsilon = 1e-6;

// This form is exact at both ends (a*0 + b*1 == b), unlike a + (b - a) * p.
template <class T>
T Lerp(const T& a, const T& b, float p) {
    return a * (1.0f - p) + b * p;
}

bool IsTransformKind(TweenKind kind) {
    return kind == TweenKind::Move || kind == TweenKind::MoveLocal || kind == TweenKind::Scale ||
           kind == TweenKind::Rotate;
}

} // namespace

Transform* TweenRecord::TargetTransform() const {
    // Only transform kinds hold a Transform; a static downcast of anything else is undefined.
    return IsTransformKind(kind) ? static_cast<Transform*>(target.component.Get()) : nullptr;
}

void TweenRecord::CaptureFrom() {
    Transform* t = TargetTransform();
    if (!t && IsTransformKind(kind)) return;
    if (kind == TweenKind::Alpha && !target.component) return;
    switch (kind) {
        case TweenKind::Move: from.v = t->position(); break;
        case TweenKind::MoveLocal: from.v = t->localPosition(); break;
        case TweenKind::Scale: from.v = t->localScale(); break;
        case TweenKind::Rotate: from.q = t->localRotation(); break;
        case TweenKind::Alpha: from.f = alpha->GetAlpha(); break;
        case TweenKind::Float:
        case TweenKind::Vec3:
        case TweenKind::Call: break; // given at creation
    }
}

void TweenRecord::Apply(float p) {
    Transform* t = TargetTransform();
    if (!t && IsTransformKind(kind)) return;
    if (kind == TweenKind::Alpha && !target.component) return;
    switch (kind) {
        case TweenKind::Move: t->SetPosition(Lerp(from.v, to.v, p)); break;
        case TweenKind::MoveLocal: t->SetLocalPosition(Lerp(from.v, to.v, p)); break;
        case TweenKind::Scale: t->SetLocalScale(Lerp(from.v, to.v, p)); break;
        case TweenKind::Rotate:
            // slerp may return the negated quaternion at the end; the ends are set exactly.
            if (p == 0.0f)
                t->SetLocalRotation(from.q);
            else if (p == 1.0f)
                t->SetLocalRotation(to.q);
            else
                t->SetLocalRotation(glm::normalize(glm::slerp(from.q, to.q, p)));
            break;
        case TweenKind::Alpha: alpha->SetAlpha(Lerp(from.f, to.f, p)); break;
        case TweenKind::Float:
            if (onFloat) onFloat(Lerp(from.f, to.f, p));
            break;
        case TweenKind::Vec3:
            if (onVec3) onVec3(Lerp(from.v, to.v, p));
            break;
        case TweenKind::Call: break;
    }
}

void TweenRecord::Advance(double dt) {
    if (!target.Alive() || !link.Alive()) {
        status = TweenStatus::Cancelled;
        return;
    }
    if (!started) {
        if (delay - dt > kEpsilon) {
            delay -= dt;
            return;
        }
        dt = std::max(0.0, dt - delay);
        delay = 0;
        started = true;
        if (!hasFrom) CaptureFrom();
    }

    bool finished = false;
    for (;;) {
        const double room = duration - elapsed;
        if (room - dt > kEpsilon) {
            elapsed += dt;
            break;
        }
        dt = std::max(0.0, dt - room);
        elapsed = duration;
        if (legs >= 0) ++legsDone;
        if (kind == TweenKind::Call && action) {
            action();
            if (status != TweenStatus::Running) return;
        }
        if (legs >= 0 && legsDone >= legs) {
            finished = true;
            break;
        }
        elapsed = 0;
        if (loop == TweenLoop::PingPong) forward = !forward;
        // Zero-length legs: one per step, so an endless one cannot spin forever.
        if (duration <= kEpsilon) break;
    }

    const float linear = duration > 0 ? static_cast<float>(elapsed / duration) : 1.0f;
    const float p = EaseValue(ease, forward ? linear : 1.0f - linear);
    Apply(p);
    if (status != TweenStatus::Running) return; // a value callback ended it
    if (onUpdate) {
        inOnUpdate = true;
        onUpdate(p);
        inOnUpdate = false;
        if (status != TweenStatus::Running) return;
    }
    if (finished) {
        // Completed before the callback, so that it sees this tween as no longer active.
        status = TweenStatus::Completed;
        if (onComplete) onComplete();
    }
}

} // namespace Engine
