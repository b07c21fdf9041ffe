#pragma once
// Tweener: the tweens of one Runtime, advanced once per frame from its Tweens phase (after
// Update and sequences, before LateUpdate). Game code uses the Tween facade and TweenHandle;
// this is the layer underneath.
//
// Lifetime: one Tweener per Runtime, created on first use for Runtime::Current() and
// destroyed together with that runtime (its phase hook owns it), so a new runtime starts
// without any tween of an older one.
//
// Iteration safety: callbacks run inside the pass and may create, cancel, pause or resume
// any tween, including the one running. Tweens created during the pass first advance on the
// next frame; ended tweens are removed after the pass.
//
// Allocation: records live in reserved vectors that are compacted in place, so running
// tweens cause no heap allocation per frame once the vectors have grown to the peak count.
// Main thread only.

#include "platform/tween/TweenRecord.h"

#include <vector>

namespace Engine {

class Runtime;

class Tweener {
public:
    // The tweener of Runtime::Current(), created and hooked on first use; nullptr without a
    // runtime.
    static Tweener* ForCurrentRuntime();
    // The same without creating one, for queries and control that need no hook.
    static Tweener* FindForCurrentRuntime();

    Tweener(const Tweener&) = delete;
    Tweener& operator=(const Tweener&) = delete;
    ~Tweener();

    // Takes the record, assigns its id (> 0, never reused in the process) and returns it.
    int Add(TweenRecord record);
    // The record with this id, possibly already ended; nullptr once it has been removed.
    TweenRecord* Find(int id);

    bool IsActive(int id);
    // Any active tween whose target or link is `target` (a GameObject or a component).
    bool IsTweening(const Object* target) const;
    // Ends tweens without completion callbacks.
    void Cancel(int id);
    void Cancel(const Object* target);
    void CancelAll();
    void SetPaused(int id, bool paused);

private:
    explicit Tweener(Runtime& runtime);
    friend struct TweenerHook;

    void RunPass();
    void RemoveEnded();
    template <class F>
    void ForEach(F&& f);

    Runtime* runtime_;
    std::vector<TweenRecord> tweens_; // sorted by id
    std::vector<TweenRecord> added_;  // created during the pass; sorted by id, all above tweens_
    bool inPass_ = false;
};

} // namespace Engine
