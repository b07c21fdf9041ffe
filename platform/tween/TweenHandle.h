#pragma once
// TweenHandle: names one tween by id and sets its options, builder style:
//   Tween::Move(t, {0, 2, 0}, 0.5f).SetEase(Ease::OutBack).SetDelay(0.2f).OnComplete(fn);
// A handle is a plain value and never dangles: once the tween has ended (completed,
// cancelled, or its target destroyed) or when the handle is null, every setter does nothing
// and IsActive() is false. Handles refer to tweens of the current runtime.
//
// Options may be changed at any time; SetDelay and SetFrom only matter before the tween
// starts and are ignored (with a log line) afterwards.

#include "platform/tween/Ease.h"

#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace Engine {

class Component;
class GameObject;
struct TweenRecord;

class TweenHandle {
public:
    TweenHandle() = default;
    explicit TweenHandle(int id) : id_(id) {}

    // > 0 for a tween that was created; 0 for a refused one (also logged).
    int id() const { return id_; }
    bool IsNull() const { return id_ <= 0; }
    // Running or paused, with its target alive.
    bool IsActive() const;

    TweenHandle SetEase(Ease ease) const;
    // Seconds before the tween starts; the start value is read from the target when it does.
    TweenHandle SetDelay(float seconds) const;
    // `count` round trips (to the end value and back to the start value); -1 endless.
    // 0 counts as 1. The tween ends at its start value. Later loop settings replace earlier.
    TweenHandle SetLoopPingPong(int count) const;
    // Plays `count` times in total, jumping back to the start value each time; -1 endless.
    // 0 counts as 1.
    TweenHandle SetLoopRepeat(int count) const;
    // Advance by unscaled frame time (pause menus, UI under Time::SetTimeScale(0)).
    TweenHandle SetIgnoreTimeScale(bool ignore = true) const;
    // An explicit start value instead of the target's value at the start. float: Alpha and
    // float value tweens; vec3: Move, MoveLocal, Scale, vec3 value tweens, and Rotate (Euler
    // degrees); quat: Rotate. A value that does not fit the kind is ignored with a log line.
    TweenHandle SetFrom(float from) const;
    TweenHandle SetFrom(const glm::vec3& from) const;
    TweenHandle SetFrom(const glm::quat& from) const;
    // Ties the tween to an object it does not write to (value tweens and delayed calls whose
    // callbacks use it): it ends silently when that object is destroyed, and
    // Tween::Cancel(object) reaches it. Replaces an earlier link.
    TweenHandle SetLink(GameObject* object) const;
    TweenHandle SetLink(Component* component) const;
    // Called every frame the tween advances, after the target was written, with the eased
    // parameter (0 at the start value, 1 at the end value; Back and Elastic overshoot).
    TweenHandle OnUpdate(std::function<void(float)> callback) const;
    // Called once when the last loop ends; never on cancel or when the target is destroyed.
    TweenHandle OnComplete(std::function<void()> callback) const;

    void Pause() const;
    void Resume() const;
    // Ends the tween without its completion callback; the target keeps its current value.
    void Cancel() const;

private:
    TweenRecord* Record() const;

    int id_ = 0;
};

} // namespace Engine
