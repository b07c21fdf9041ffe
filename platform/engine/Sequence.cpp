/*
 * Ties coroutine suspension to the SequenceEntry that stands for a running sequence. Awaiting a
 * wait type records on the entry what to wait for; awaiting another sequence makes that one the
 * entry's current coroutine until it ends and hands control back to its parent.
 */
#include "platform/engine/Sequence.h"

#include "platform/engine/Log.h"
#include "platform/engine/SequenceScheduler.h"
#include "platform/engine/Time.h"

#include <exception>

namespace Engine {

Sequence& Sequence::operator=(Sequence&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = other.handle_;
        other.handle_ = {};
    }
    return *this;
}

Sequence::~Sequence() {
    if (handle_) handle_.destroy();
}

// Runs when a coroutine ends. If the entry died from an exception the parent is not resumed, so a
// throw in a sub-sequence stops the whole chain.
std::coroutine_handle<> Sequence::FinalAwaiter::await_suspend(Handle finished) noexcept {
    promise_type& p = finished.promise();
    if (p.continuation && p.entry && !p.entry->dead) {
        p.entry->current = p.continuation;
        return p.continuation;
    }
    return std::noop_coroutine();
}

// The child shares its parent's entry and starts at once, without losing a frame. If A awaits B
// and B awaits C, current goes A, B, C and back to B, A.
std::coroutine_handle<> Sequence::SubAwaiter::await_suspend(Handle parent) noexcept {
    SequenceEntry* entry = parent.promise().entry;
    child.promise().entry = entry;
    child.promise().continuation = parent;
    if (entry) entry->current = child;
    return child;
}

void Sequence::promise_type::unhandled_exception() noexcept {
    std::string what = "unknown exception";
    try {
        throw;
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
    }
    Log::Error("A sequence threw (" + what + "); it was stopped");
    if (entry) entry->dead = true;
}

namespace {

Sequence::WaitAwaiter SetWait(SequenceEntry* e, WaitKind kind, double resumeAt = 0, std::function<bool()> cond = {}) {
    if (e) {
        e->wait = kind;
        e->resumeAt = resumeAt;
        e->waitFrame = Time::frameCount();
        e->condition = std::move(cond);
    }
    return Sequence::WaitAwaiter{e};
}

} // namespace

Sequence::WaitAwaiter Sequence::promise_type::await_transform(NextFrame) { return SetWait(entry, WaitKind::NextFrame); }
Sequence::WaitAwaiter Sequence::promise_type::await_transform(EndOfFrame) {
    return SetWait(entry, WaitKind::EndOfFrame);
}
Sequence::WaitAwaiter Sequence::promise_type::await_transform(WaitSeconds w) {
    // The deadline is fixed here: 0.2 s awaited at time 10 gives 10.2.
    return SetWait(entry, WaitKind::ScaledSeconds, Time::time() + w.seconds);
}
Sequence::WaitAwaiter Sequence::promise_type::await_transform(WaitRealSeconds w) {
    return SetWait(entry, WaitKind::RealSeconds, Time::unscaledTime() + w.seconds);
}
Sequence::WaitAwaiter Sequence::promise_type::await_transform(WaitUntil w) {
    // Not tested here, so even a condition that is already true suspends the sequence.
    return SetWait(entry, WaitKind::Until, 0, std::move(w.condition));
}
Sequence::WaitAwaiter Sequence::promise_type::await_transform(WaitWhile w) {
    return SetWait(entry, WaitKind::While, 0, std::move(w.condition));
}

} // namespace Engine
