/*
 * Sets up the engine's state for one runtime, drives it frame by frame and takes it down again.
 * Construction makes the runtime current and remembers the one before it; destruction puts that
 * one back, so nested runtimes must end in reverse order. The measuring Frame() only works out a
 * time step for Frame(float), which runs the passes. Callbacks may add hooks or queue starts in
 * mid-pass, so the lists are walked by index and cleaned up at set points.
 */
#include "platform/engine/Runtime.h"

#include "platform/engine/AtomicFile.h"

#include "platform/engine/DataFolder.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Settings.h"
#include "platform/engine/Time.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/WallClock.h"

#include <algorithm>
#include <cassert>
#include <chrono>

namespace Engine {
namespace {

Runtime* g_current = nullptr;

int64_t SteadyNowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

} // namespace

Runtime* Runtime::Current() { return g_current; }

Runtime::Runtime(RuntimeConfig config) : config_(std::move(config)), previous_(g_current) {
    g_current = this;
    Time::Reset();
    // Presence is tested, not value, so a configured seed of 0 is used as it is.
    Random::InitState(config_.seed ? *config_.seed : static_cast<uint32_t>(WallClock::NowUnixMs()));
    if (!config_.assetsDir.empty()) Resources::SetRoot(config_.assetsDir);
    if (!config_.dataDir.empty()) DataFolder::SetOverride(config_.dataDir);
    RegisterEngineTypes();
    // What writers killed mid-write left behind would otherwise stay for good.
    const std::filesystem::path data = DataFolder::Path();
    for (const std::string& name : RemoveStaleTemporaries(data))
        Log::Info("Removed " + name + ", a temporary file left by a write that did not finish");
    settings_ = std::make_unique<SettingsStore>(data / "settings.json");
    Settings::Bind(settings_.get());
    // Taken last, so the time spent constructing is not measured as part of the first frame.
    lastFrameNs_ = SteadyNowNs();
}

// Behaviours hear of the quit while their scenes still stand, and scenes go before the subsystems
// their hooks may use. The last save catches settings changed by those hooks after Quit() saved.
Runtime::~Runtime() {
    if (!quitDelivered_) Quit();
    scenes_.UnloadAll();
    Lifecycle::FlushDestroyed(*this);
    // Newest first: a later subsystem may use an earlier one while it shuts down.
    while (!subsystems_.empty()) subsystems_.pop_back();
    settings_->Save();
    Settings::Bind(previous_ ? previous_->settings_.get() : nullptr);
    g_current = previous_;
}

int Runtime::AddPhaseHook(FramePhase phase, std::function<void()> hook) {
    int token = nextHookToken_++;
    hooks_.push_back(std::make_unique<Hook>(Hook{token, phase, std::move(hook)}));
    return token;
}

void Runtime::RemovePhaseHook(int token) {
    for (auto& h : hooks_)
        if (h->token == token) h->fn = nullptr; // cleared, not erased: we may be inside RunHooks
}

void Runtime::RunHooks(FramePhase phase) {
    // The size is read again each turn, so a hook added by a running one for the same phase still
    // runs in this pass.
    for (size_t i = 0; i < hooks_.size(); ++i) {
        Hook& h = *hooks_[i];
        if (h.phase == phase && h.fn) h.fn();
    }
}

void Runtime::RunPendingStarts() {
    const size_t n = pendingStart_.size();
    if (n == 0) return;
    // Only the first n entries are handled: if 3 are queued and their Start() calls queue 2 more,
    // the first 3 are erased and those 2 wait for the next call.
    for (size_t i = 0; i < n; ++i) {
        Behaviour* b = pendingStart_[i].Get();
        if (!b) continue;
        b->startQueued_ = false;
        // A behaviour disabled before its first frame starts when it is enabled again.
        if (b->onEnabled_ && !b->started_ && !b->destroyPending_) {
            b->started_ = true;
            b->Start();
        }
    }
    pendingStart_.erase(pendingStart_.begin(), pendingStart_.begin() + static_cast<std::ptrdiff_t>(n));
}

void Runtime::Frame() {
    const int64_t now = SteadyNowNs();
    float dt = config_.fixedFrameTime;
    // With the default limit a 2 s stall gives a step of about 0.333 s, while a 0.016 s frame
    // passes unchanged.
    if (dt <= 0) dt = std::min(config_.maxFrameTime, static_cast<float>((now - lastFrameNs_) * 1e-9));
    lastFrameNs_ = now;
    Frame(dt);
}

// Behaviours enabled during the pass wait for the next one; a hook learnt missing is not
// called again (the list remembers it without touching the behaviour).
void Runtime::RunBehaviourHook(uint8_t skip, void (Behaviour::*hook)()) {
    if (!active_.AnyMayTake(skip)) return;
    for (size_t i = 0, n = active_.size(); i < n; ++i) {
        if (active_.skips(i) & skip) continue;
        Behaviour* b = active_[i];
        if (!b || !b->started_ || b->destroyPending_) continue;
        (b->*hook)();
        if (b->skipHooks_ & skip) active_.LearnSkips(i);
    }
}

void Runtime::Frame(float unscaledDelta) {
    realtime_ += unscaledDelta;
    Time::BeginFrame(unscaledDelta, realtime_);
    RunHooks(FramePhase::Input);
    scenes_.ProcessLoads();
    RunPendingStarts();

    // Fixed steps follow scaled time; a cap keeps a long hitch from snowballing.
    fixedAccumulator_ += Time::deltaTime();
    const double step = Time::fixedDeltaTime();
    // With a step of 0.02, 0.05 s runs two steps and carries 0.01 over. 0.333 s would need 16
    // steps: 8 run, and the 0.173 s left is dropped below because it exceeds a step.
    for (int steps = 0; fixedAccumulator_ >= step && steps < 8; ++steps) {
        fixedAccumulator_ -= step;
        Time::EnterFixedStep(true);
        RunBehaviourHook(Behaviour::kSkipFixedUpdate, &Behaviour::FixedUpdate);
        RunHooks(FramePhase::AfterFixedStep);
        Time::EnterFixedStep(false);
    }
    if (fixedAccumulator_ > step) fixedAccumulator_ = 0;

    RunHooks(FramePhase::Pointer);
    // Behaviours queued by fixed steps or Pointer hooks get their Start() before this frame's
    // Update.
    RunPendingStarts();
    RunBehaviourHook(Behaviour::kSkipUpdate, &Behaviour::Update);
    sequences_.RunFramePass();
    RunHooks(FramePhase::Tweens);
    RunBehaviourHook(Behaviour::kSkipLateUpdate, &Behaviour::LateUpdate);
    RunHooks(FramePhase::Render);
    sequences_.RunEndOfFramePass();
    RunHooks(FramePhase::EndOfFrame);
    Lifecycle::FlushDestroyed(*this);
    active_.Compact();
    // Hooks cleared by RemovePhaseHook are erased here, after the frame's last RunHooks loop has
    // ended.
    std::erase_if(hooks_, [](const std::unique_ptr<Hook>& h) { return !h->fn; });
    if (settings_->IsDirty()) settings_->Save();
}

// Unlike RunBehaviourHook this does not test started_, so an active behaviour still waiting for
// Start() is called too.
void Runtime::BroadcastToActive(const std::function<void(Behaviour*)>& call) {
    for (size_t i = 0, n = active_.size(); i < n; ++i)
        if (Behaviour* b = active_[i]; b && !b->destroyPending_) call(b);
}

void Runtime::SetPaused(bool paused) {
    if (paused_ == paused) return;
    paused_ = paused;
    BroadcastToActive([paused](Behaviour* b) { b->OnApplicationPause(paused); });
    if (paused) settings_->Save();
    // Time spent in the background must not arrive as one huge frame.
    lastFrameNs_ = SteadyNowNs();
}

void Runtime::Quit() {
    quitRequested_ = true;
    if (quitDelivered_) return;
    // Set before the broadcast, so an OnApplicationQuit that calls Quit() again returns above
    // instead of recursing.
    quitDelivered_ = true;
    BroadcastToActive([](Behaviour* b) { b->OnApplicationQuit(); });
    settings_->Save();
}

} // namespace Engine
