/*
 * Drives coroutines for host behaviours, keeping one heap entry per started sequence. Start runs a
 * new sequence up to its first wait; after that the frame pass or the end-of-frame pass resumes it
 * once the wait is over. Stopping, finishing or losing the host just marks an entry dead, and
 * Purge destroys it at the end of a pass, so the indexes a pass is walking stay valid.
 */
#include "platform/engine/SequenceScheduler.h"

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

#include <algorithm>

namespace Engine {

SequenceScheduler::~SequenceScheduler() {
    for (auto& e : entries_)
        if (e->root) e->root.destroy();
}

SequenceHandle SequenceScheduler::Start(Behaviour* host, Sequence sequence) {
    Sequence::Handle h = sequence.Release();
    if (!h) return {};
    auto entry = std::make_unique<SequenceEntry>();
    entry->id = nextId_++;
    entry->host = host;
    entry->root = h;
    entry->current = h;
    h.promise().entry = entry.get();
    // The entry is on the heap, so this reference and the promise's pointer stay valid when
    // entries_ grows, even if Resume starts further sequences.
    SequenceEntry& e = *entry;
    entries_.push_back(std::move(entry));
    ++host->sequenceCount_;
    Resume(e); // runs synchronously up to its first wait
    return SequenceHandle{e.id};
}

// Marking is enough even when a sequence stops itself: its coroutine frame must not be destroyed
// while it is executing.
void SequenceScheduler::Stop(SequenceHandle handle) {
    for (auto& e : entries_)
        if (e->id == handle.id) e->dead = true;
}

void SequenceScheduler::StopAllFor(Behaviour* host) {
    for (auto& e : entries_)
        if (e->host.Get() == host) e->dead = true;
}

size_t SequenceScheduler::RunningCount() const {
    return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return !e->dead; }));
}

bool SequenceScheduler::IsReady(const SequenceEntry& e) const {
    switch (e.wait) {
        case WaitKind::None: return true;
        case WaitKind::NextFrame: return Time::frameCount() > e.waitFrame;
        case WaitKind::EndOfFrame: return false; // resumed by the end-of-frame pass only
        // The frame test makes a wait outlast its own frame: a zero-second wait begun in frame 10
        // is ready in frame 11 at the earliest.
        case WaitKind::ScaledSeconds: return Time::frameCount() > e.waitFrame && Time::time() >= e.resumeAt;
        case WaitKind::RealSeconds: return Time::frameCount() > e.waitFrame && Time::unscaledTime() >= e.resumeAt;
        case WaitKind::Until: return Time::frameCount() > e.waitFrame && e.condition && e.condition();
        case WaitKind::While: return Time::frameCount() > e.waitFrame && !(e.condition && e.condition());
    }
    return false;
}

void SequenceScheduler::Resume(SequenceEntry& e) {
    // Cleared before resuming, because the next wait is recorded while the coroutine runs;
    // clearing afterwards would wipe it out.
    e.wait = WaitKind::None;
    e.condition = nullptr;
    e.current.resume();
    if (e.root.done()) e.dead = true;
}

void SequenceScheduler::RunFramePass() {
    // New sequences started by resumed ones join the list but wait for the next pass.
    const size_t n = entries_.size();
    for (size_t i = 0; i < n; ++i) {
        SequenceEntry& e = *entries_[i];
        if (e.dead) continue;
        Behaviour* host = e.host.Get();
        // An inactive host ends its sequences instead of pausing them; reactivating it does not
        // bring them back.
        if (!host || host->IsDestroyPending() || !host->gameObject()->activeInHierarchy()) {
            e.dead = true;
            continue;
        }
        if (e.wait != WaitKind::EndOfFrame && IsReady(e)) Resume(e);
    }
    Purge();
}

void SequenceScheduler::RunEndOfFramePass() {
    const size_t n = entries_.size();
    for (size_t i = 0; i < n; ++i) {
        SequenceEntry& e = *entries_[i];
        if (e.dead || e.wait != WaitKind::EndOfFrame) continue;
        Behaviour* host = e.host.Get();
        if (!host || host->IsDestroyPending() || !host->gameObject()->activeInHierarchy()) {
            e.dead = true;
            continue;
        }
        Resume(e);
    }
    Purge();
}

void SequenceScheduler::Purge() {
    auto it = std::remove_if(entries_.begin(), entries_.end(), [](const std::unique_ptr<SequenceEntry>& e) {
        if (!e->dead) return false;
        // The host's count falls here, not when the entry is marked dead.
        if (Behaviour* host = e->host.Get()) --host->sequenceCount_;
        e->root.destroy();
        return true;
    });
    entries_.erase(it, entries_.end());
}

} // namespace Engine
