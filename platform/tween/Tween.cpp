/*
 * Turns tween requests into filled-in TweenRecords and hands them to the current runtime's
 * Tweener, which owns and advances them; the caller keeps only a handle with the id. Transform
 * tweens pass through StartOnTransform, which checks and attaches the target, while the rest fill
 * the record themselves; both routes end in Start. Starting creates the Tweener on first use, but
 * the queries and controls only look one up, so without one they report false or do nothing.
 */
#include "platform/tween/Tween.h"

#include "platform/engine/Log.h"
#include "platform/tween/AlphaTarget.h"
#include "platform/tween/Tweener.h"

namespace Engine {
namespace {

TweenHandle Start(const char* what, TweenRecord record, float seconds) {
    Tweener* t = Tweener::ForCurrentRuntime();
    if (!t) {
        Log::Warning(std::string("Tween::") + what + ": no runtime; refused");
        return {};
    }
    // Zero is a valid duration: Advance treats it as progress 1 instead of dividing by it.
    record.duration = seconds > 0 ? seconds : 0.0; // also turns NaN into 0
    return TweenHandle(t->Add(std::move(record)));
}

TweenHandle StartOnTransform(const char* what, TweenKind kind, const Ref<Transform>& target, TweenRecord record,
                             float seconds) {
    Transform* t = target.Get();
    if (!t) {
        Log::Warning(std::string("Tween::") + what + ": no target; refused");
        return {};
    }
    record.kind = kind;
    // Picks the Component overload, which also records the GameObject, so the tween ends when
    // either is destroyed.
    record.target = TweenTarget::Of(t);
    return Start(what, std::move(record), seconds);
}

} // namespace

TweenHandle Tween::Move(Ref<Transform> target, const glm::vec3& to, float seconds) {
    TweenRecord r;
    r.to.v = to;
    return StartOnTransform("Move", TweenKind::Move, target, std::move(r), seconds);
}

TweenHandle Tween::MoveLocal(Ref<Transform> target, const glm::vec3& to, float seconds) {
    TweenRecord r;
    r.to.v = to;
    return StartOnTransform("MoveLocal", TweenKind::MoveLocal, target, std::move(r), seconds);
}

TweenHandle Tween::Scale(Ref<Transform> target, const glm::vec3& to, float seconds) {
    TweenRecord r;
    r.to.v = to;
    return StartOnTransform("Scale", TweenKind::Scale, target, std::move(r), seconds);
}

TweenHandle Tween::Rotate(Ref<Transform> target, const glm::vec3& eulerDegrees, float seconds) {
    // The angles become one orientation, so full turns are lost: 270 degrees about one axis,
    // starting from 0, plays as 90 degrees the other way.
    return Rotate(std::move(target), Transform::EulerToQuat(eulerDegrees), seconds);
}

TweenHandle Tween::Rotate(Ref<Transform> target, const glm::quat& to, float seconds) {
    TweenRecord r;
    // Both slerp and the exact write at p == 1 expect a unit quaternion.
    r.to.q = glm::normalize(to);
    return StartOnTransform("Rotate", TweenKind::Rotate, target, std::move(r), seconds);
}

TweenHandle Tween::Alpha(IAlphaTarget* target, float to, float seconds) {
    // Held by Ref through its component, so that a destroyed image cannot be written to.
    auto* component = dynamic_cast<Component*>(target);
    // A null target also casts to null, so this one test covers both refusals.
    if (!component) {
        Log::Warning(target ? "Tween::Alpha: the target is not a Component; refused"
                            : "Tween::Alpha: no target; refused");
        return {};
    }
    TweenRecord r;
    r.kind = TweenKind::Alpha;
    r.target = TweenTarget::Of(component);
    r.alpha = target;
    r.to.f = to;
    return Start("Alpha", std::move(r), seconds);
}

TweenHandle Tween::Value(float from, float to, float seconds, std::function<void(float)> onValue) {
    TweenRecord r;
    r.kind = TweenKind::Float;
    r.from.f = from;
    r.to.f = to;
    // There is no target to read a start value from, so the record must carry its own.
    r.hasFrom = true;
    r.onFloat = std::move(onValue);
    return Start("Value", std::move(r), seconds);
}

TweenHandle Tween::Value(const glm::vec3& from, const glm::vec3& to, float seconds,
                         std::function<void(const glm::vec3&)> onValue) {
    TweenRecord r;
    r.kind = TweenKind::Vec3;
    r.from.v = from;
    r.to.v = to;
    r.hasFrom = true;
    r.onVec3 = std::move(onValue);
    return Start("Value", std::move(r), seconds);
}

TweenHandle Tween::DelayedCall(float seconds, std::function<void()> callback) {
    TweenRecord r;
    r.kind = TweenKind::Call;
    // The wait is the leg's duration, not its delay, so SetDelay adds to it: 2 s here with a 1 s
    // delay fires after 3 s.
    r.action = std::move(callback);
    return Start("DelayedCall", std::move(r), seconds);
}

bool Tween::IsActive(int id) {
    Tweener* t = Tweener::FindForCurrentRuntime();
    return t && t->IsActive(id);
}

bool Tween::IsTweening(const Object* target) {
    Tweener* t = Tweener::FindForCurrentRuntime();
    return t && t->IsTweening(target);
}

void Tween::Cancel(int id) {
    if (Tweener* t = Tweener::FindForCurrentRuntime()) t->Cancel(id);
}

void Tween::Cancel(const Object* target) {
    if (Tweener* t = Tweener::FindForCurrentRuntime()) t->Cancel(target);
}

void Tween::CancelAll() {
    if (Tweener* t = Tweener::FindForCurrentRuntime()) t->CancelAll();
}

void Tween::Pause(int id) {
    if (Tweener* t = Tweener::FindForCurrentRuntime()) t->SetPaused(id, true);
}

void Tween::Resume(int id) {
    if (Tweener* t = Tweener::FindForCurrentRuntime()) t->SetPaused(id, false);
}

} // namespace Engine
