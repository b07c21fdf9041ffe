#pragma once
// Tween: starts and controls tweens of the current runtime.
//
//   Tween::Move(door->transform(), {0, 3, 0}, 0.8f).SetEase(Ease::OutCubic).OnComplete([] { ... });
//   int id = Tween::DelayedCall(2.0f, [] { ... }).id();  ...  Tween::Cancel(id);
//
// Units: seconds (scaled game time unless SetIgnoreTimeScale), world or local units as
// named, Euler angles in degrees (Transform's convention).
//
// Contracts:
// - Tweens advance in the runtime's Tweens phase (after Update and sequences, before
//   LateUpdate), in creation order; a tween created before that phase advances in the same
//   frame. Several tweens on one property all write it; the one created last wins.
// - The start value is the target's value when the tween starts (after its delay), unless
//   TweenHandle::SetFrom gives one. The end value is reached exactly.
// - A tween whose target (or link) is destroyed, or has a Destroy() pending, ends silently:
//   no callback, no write.
// - Callbacks run inside the tween pass and may start, cancel, pause or resume any tween,
//   including their own. An exception thrown by a callback cancels that tween and is logged;
//   it never escapes the frame.
// - Creating a tween without a runtime, with a null target or an alpha target that is not a
//   Component is refused with a log line and returns a null handle.
// - Ids are > 0 and never reused within a process.
// - Running tweens do not allocate per frame; starting one may (see Tweener.h).
// Main thread only.

#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"
#include "platform/tween/TweenHandle.h"

#include <functional>

namespace Engine {

class IAlphaTarget;
class Object;

class Tween {
public:
    Tween() = delete;

    // World position.
    static TweenHandle Move(Ref<Transform> target, const glm::vec3& to, float seconds);
    static TweenHandle MoveLocal(Ref<Transform> target, const glm::vec3& to, float seconds);
    // Local scale.
    static TweenHandle Scale(Ref<Transform> target, const glm::vec3& to, float seconds);
    // Local rotation along the shortest arc, so a target more than 180° away turns the short
    // way round (spin with a value tween and SetLocalEulerAngles instead).
    static TweenHandle Rotate(Ref<Transform> target, const glm::vec3& eulerDegrees, float seconds);
    static TweenHandle Rotate(Ref<Transform> target, const glm::quat& to, float seconds);
    // Opacity of a component implementing IAlphaTarget.
    static TweenHandle Alpha(IAlphaTarget* target, float to, float seconds);
    // A value from → to handed to `onValue` every frame (after the delay). Use
    // TweenHandle::SetLink when the callback uses an object that may be destroyed.
    static TweenHandle Value(float from, float to, float seconds, std::function<void(float)> onValue);
    static TweenHandle Value(const glm::vec3& from, const glm::vec3& to, float seconds,
                             std::function<void(const glm::vec3&)> onValue);
    // Runs `callback` after `seconds`. With SetLoopRepeat it runs at the end of every
    // repetition (a timer); OnComplete still runs once, after the last.
    static TweenHandle DelayedCall(float seconds, std::function<void()> callback);

    // Running or paused, with its target alive.
    static bool IsActive(int id);
    // Any active tween on `target`: a GameObject matches every tween on its components, a
    // component only its own tweens; links (SetLink) match too.
    static bool IsTweening(const Object* target);

    // Cancelling ends tweens where they are, without completion callbacks.
    static void Cancel(int id);
    static void Cancel(const Object* target);
    static void CancelAll();
    // A paused tween (its delay included) keeps its progress until resumed.
    static void Pause(int id);
    static void Resume(int id);
};

} // namespace Engine
