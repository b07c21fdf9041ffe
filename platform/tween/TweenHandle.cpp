/*
 * Implements tween options as edits of a record that stays inside the Tweener. Each setter looks
 * the record up again by id, changes it if it is still running, and returns the handle by value so
 * that calls chain. No record pointer is kept between calls, because the Tweener's vectors may
 * move their records when tweens are added or removed.
 */
#include "platform/tween/TweenHandle.h"

#include "platform/engine/Log.h"
#include "platform/tween/Tweener.h"

#include <algorithm>
#include <climits>
#include <string>

namespace Engine {
namespace {

// Ended records are skipped too: an option set on a finished tween must not revive anything.
TweenRecord* Live(int id) {
    Tweener* t = Tweener::FindForCurrentRuntime();
    TweenRecord* r = t ? t->Find(id) : nullptr;
    return r && r->status == TweenStatus::Running ? r : nullptr;
}

// The record that takes a start value of this shape, or nullptr (logged) when it has started
// already or is of a kind the shape does not fit.
TweenRecord* FromTarget(int id, bool (*fits)(TweenKind), const char* shape) {
    TweenRecord* r = Live(id);
    if (!r) return nullptr;
    if (r->started) {
        Log::Warning("Tween " + std::to_string(id) + ": SetFrom after the start; ignored");
        return nullptr;
    }
    if (!fits(r->kind)) {
        Log::Warning("Tween " + std::to_string(id) + ": SetFrom(" + shape + ") does not fit this kind; ignored");
        return nullptr;
    }
    // Set before the value itself is written, so callers must fill the matching field of `from`
    // right away; CaptureFrom is then skipped at the start.
    r->hasFrom = true;
    return r;
}

// A leg is one run in one direction, so a ping-pong needs two per cycle: 3 round trips give 6
// legs, and 0 counts as 1 and gives 2. The cap at INT_MAX / 2 keeps the doubling from overflowing.
int Legs(int count, int perCycle) {
    if (count < 0) return -1;
    return std::clamp(count, 1, INT_MAX / 2) * perCycle;
}

} // namespace

TweenRecord* TweenHandle::Record() const { return Live(id_); }

// Stricter than Record(): a tween whose target has died reports false here even before the next
// pass marks it cancelled.
bool TweenHandle::IsActive() const {
    Tweener* t = Tweener::FindForCurrentRuntime();
    return t && t->IsActive(id_);
}

TweenHandle TweenHandle::SetEase(Ease ease) const {
    if (TweenRecord* r = Record()) r->ease = ease;
    return *this;
}

TweenHandle TweenHandle::SetDelay(float seconds) const {
    if (TweenRecord* r = Record()) {
        if (r->started)
            Log::Warning("Tween " + std::to_string(id_) + ": SetDelay after the start; ignored");
        else
            r->delay = seconds > 0 ? seconds : 0.0;
    }
    return *this;
}

TweenHandle TweenHandle::SetLoopPingPong(int count) const {
    if (TweenRecord* r = Record()) {
        r->loop = TweenLoop::PingPong;
        // legsDone is kept, so on a running tween the legs already counted go towards the new
        // total.
        r->legs = Legs(count, 2);
    }
    return *this;
}

TweenHandle TweenHandle::SetLoopRepeat(int count) const {
    if (TweenRecord* r = Record()) {
        r->loop = TweenLoop::Repeat;
        r->legs = Legs(count, 1);
    }
    return *this;
}

TweenHandle TweenHandle::SetIgnoreTimeScale(bool ignore) const {
    if (TweenRecord* r = Record()) r->ignoreTimeScale = ignore;
    return *this;
}

TweenHandle TweenHandle::SetFrom(float from) const {
    auto fits = [](TweenKind k) { return k == TweenKind::Alpha || k == TweenKind::Float; };
    if (TweenRecord* r = FromTarget(id_, fits, "float")) r->from.f = from;
    return *this;
}

TweenHandle TweenHandle::SetFrom(const glm::vec3& from) const {
    auto fits = [](TweenKind k) { return k != TweenKind::Alpha && k != TweenKind::Float && k != TweenKind::Call; };
    if (TweenRecord* r = FromTarget(id_, fits, "vec3")) {
        if (r->kind == TweenKind::Rotate)
            r->from.q = Transform::EulerToQuat(from);
        else
            r->from.v = from;
    }
    return *this;
}

TweenHandle TweenHandle::SetFrom(const glm::quat& from) const {
    auto fits = [](TweenKind k) { return k == TweenKind::Rotate; };
    if (TweenRecord* r = FromTarget(id_, fits, "quat")) r->from.q = glm::normalize(from);
    return *this;
}

TweenHandle TweenHandle::SetLink(GameObject* object) const {
    if (TweenRecord* r = Record()) r->link = TweenTarget::Of(object);
    return *this;
}

TweenHandle TweenHandle::SetLink(Component* component) const {
    if (TweenRecord* r = Record()) r->link = TweenTarget::Of(component);
    return *this;
}

TweenHandle TweenHandle::OnUpdate(std::function<void(float)> callback) const {
    if (TweenRecord* r = Record()) {
        // Assigning now would destroy the callable that is still executing.
        if (r->inOnUpdate)
            Log::Warning("Tween " + std::to_string(id_) + ": OnUpdate set from inside itself; ignored");
        else
            r->onUpdate = std::move(callback);
    }
    return *this;
}

TweenHandle TweenHandle::OnComplete(std::function<void()> callback) const {
    // Inside the completion callback the status is already Completed, so Record() is null and the
    // callback cannot replace itself while it runs.
    if (TweenRecord* r = Record()) r->onComplete = std::move(callback);
    return *this;
}

void TweenHandle::Pause() const {
    // Checked before a step, not during one: pausing in the last OnUpdate still completes the
    // tween.
    if (TweenRecord* r = Record()) r->paused = true;
}

void TweenHandle::Resume() const {
    if (TweenRecord* r = Record()) r->paused = false;
}

void TweenHandle::Cancel() const {
    if (Tweener* t = Tweener::FindForCurrentRuntime()) t->Cancel(id_);
}

} // namespace Engine
