#pragma once
// Owns and drives the running sequences; one per runtime. Internal to the engine: game code
// starts sequences through Behaviour::StartSequence.

#include "platform/engine/Ref.h"
#include "platform/engine/Sequence.h"

#include <memory>
#include <vector>

namespace Engine {

class Behaviour;

enum class WaitKind { None, NextFrame, EndOfFrame, ScaledSeconds, RealSeconds, Until, While };

struct SequenceEntry {
    uint64_t id = 0;
    Ref<Behaviour> host;
    Sequence::Handle root;    // owned; destroyed when the entry is purged
    Sequence::Handle current; // innermost running sub-sequence
    WaitKind wait = WaitKind::None;
    double resumeAt = 0;    // scaled or unscaled clock value, by `wait`
    uint64_t waitFrame = 0; // frame in which the wait began
    std::function<bool()> condition;
    bool dead = false;
};

class SequenceScheduler {
public:
    SequenceScheduler() = default;
    SequenceScheduler(const SequenceScheduler&) = delete;
    SequenceScheduler& operator=(const SequenceScheduler&) = delete;
    ~SequenceScheduler();

    SequenceHandle Start(Behaviour* host, Sequence sequence);
    void Stop(SequenceHandle handle);
    void StopAllFor(Behaviour* host);

    // The frame's sequence pass, after Update.
    void RunFramePass();
    // The end-of-frame pass, after rendering.
    void RunEndOfFramePass();

    size_t RunningCount() const;

private:
    bool IsReady(const SequenceEntry& e) const;
    void Resume(SequenceEntry& e);
    void Purge();

    std::vector<std::unique_ptr<SequenceEntry>> entries_;
    uint64_t nextId_ = 1;
};

} // namespace Engine
