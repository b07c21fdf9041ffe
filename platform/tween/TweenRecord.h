#pragma once
// Internal to the tween module: one tween's settings and progress, and the rule that advances
// it. Tweener owns the records; game code goes through Tween and TweenHandle.
//
// Timeline: an optional delay, then `legs` legs of `duration` seconds each. A step consumes
// time in order and hands what is left to the next part: the rest of the delay, then the
// current leg, then the next leg (a repeat restarts at the start value, a ping-pong leg plays
// the previous one backwards). So a long frame never loses time at a boundary.

#include "platform/tween/Ease.h"
#include "platform/tween/TweenTarget.h"

#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace Engine {

class IAlphaTarget;

enum class TweenKind { Move, MoveLocal, Scale, Rotate, Alpha, Float, Vec3, Call };
enum class TweenLoop { Repeat, PingPong };
enum class TweenStatus { Running, Completed, Cancelled };

// Start or end value; the field used depends on the kind (f: Alpha, Float; v: Move, MoveLocal,
// Scale, Vec3; q: Rotate).
struct TweenValue {
    float f = 0;
    glm::vec3 v{0.0f};
    glm::quat q{1.0f, 0.0f, 0.0f, 0.0f};
};

struct TweenRecord {
    int id = 0;
    TweenKind kind = TweenKind::Call;
    TweenTarget target;            // the transform or alpha component written to
    TweenTarget link;              // optional lifetime link (TweenHandle::SetLink)
    IAlphaTarget* alpha = nullptr; // target.component as an alpha target; used only while it resolves
    TweenValue from, to;
    bool hasFrom = false; // otherwise `from` is read from the target when it starts

    Ease ease = Ease::Linear;
    double delay = 0;    // seconds left before the start
    double duration = 0; // seconds per leg
    double elapsed = 0;  // seconds into the current leg
    TweenLoop loop = TweenLoop::Repeat;
    int legs = 1;        // in total; -1 endless
    int legsDone = 0;    // counted only when `legs` is finite
    bool forward = true; // false on the backward legs of a ping-pong
    bool started = false;
    bool paused = false;
    bool ignoreTimeScale = false;
    TweenStatus status = TweenStatus::Running;
    bool inOnUpdate = false; // onUpdate is running and must not be replaced under itself

    std::function<void(float)> onFloat;           // Float: the value
    std::function<void(const glm::vec3&)> onVec3; // Vec3: the value
    std::function<void()> action;                 // Call: at the end of every leg
    std::function<void(float)> onUpdate;          // eased parameter, after the write
    std::function<void()> onComplete;

    // Running, and its target and link are alive. Paused tweens are active.
    bool IsActive() const { return status == TweenStatus::Running && target.Alive() && link.Alive(); }

    // Consumes `dt` seconds, writes the target once and runs the callbacks. A dead target or
    // link ends the tween as Cancelled without any callback. Callbacks may cancel or pause
    // this tween; the step stops at the first callback that ends it. Exceptions from callbacks
    // propagate to the caller.
    void Advance(double dt);

private:
    Transform* TargetTransform() const;
    void CaptureFrom();
    void Apply(float p);
};

} // namespace Engine
