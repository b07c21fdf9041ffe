#pragma once
// The runtime: owns the scenes, sequences, per-frame lists and the settings store, and runs a
// frame in this order:
//   time → Input hooks → scene loads → pending Start → fixed steps (FixedUpdate, then
//   AfterFixedStep hooks: triggers) → Pointer hooks → pending Start → Update → sequences →
//   Tweens hooks → LateUpdate → Render hooks → end-of-frame sequences → EndOfFrame hooks →
//   deferred destruction → settings written if changed.
// One runtime exists at a time; static facades (SceneManager, Settings, Behaviour sequences)
// reach it through Runtime::Current(). Main thread only.

#include "platform/engine/Lifecycle.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SequenceScheduler.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

namespace Engine {

class SettingsStore;

struct RuntimeConfig {
    std::filesystem::path assetsDir;  // resource root; empty keeps the current one
    std::filesystem::path dataDir;    // private writable folder; empty: the platform default
    float fixedFrameTime = 0;         // > 0: every Frame() advances exactly this many seconds
    std::optional<uint32_t> seed;     // random seed; none: from the wall clock
    float maxFrameTime = 1.0f / 3.0f; // measured frames are clamped to this
};

enum class FramePhase { Input, AfterFixedStep, Pointer, Tweens, Render, EndOfFrame };

class Runtime {
public:
    // Also removes the temporaries that writers killed mid-write left in the data folder.
    explicit Runtime(RuntimeConfig config = {});
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;
    // Delivers OnApplicationQuit if Quit() was not called, unloads every scene with the usual
    // hooks and writes the settings.
    ~Runtime();

    static Runtime* Current();

    // One frame: the configured fixed frame time, else the time measured since the last frame.
    void Frame();
    // One frame of `unscaledDelta` seconds.
    void Frame(float unscaledDelta);

    // The application went to the background (true) or came back (false): OnApplicationPause
    // to every active behaviour; settings are written on the way out.
    void SetPaused(bool paused);
    bool paused() const { return paused_; }
    // OnApplicationQuit to every active behaviour, settings written; QuitRequested() turns true.
    void Quit();
    bool QuitRequested() const { return quitRequested_; }

    // Hooks for the engine's other layers (input, physics, UI, tweens, rendering).
    int AddPhaseHook(FramePhase phase, std::function<void()> hook);
    void RemovePhaseHook(int token);

    // A per-runtime subsystem of another layer (the physics world, the input state …), made on
    // first use as T(Runtime&) and destroyed with the runtime after its scenes are unloaded.
    template <class T>
    T& Subsystem() {
        for (auto& [type, ptr] : subsystems_)
            if (type == typeid(T)) return *static_cast<T*>(ptr.get());
        auto made = std::make_shared<T>(*this);
        T& ref = *made;
        subsystems_.emplace_back(typeid(T), std::move(made));
        return ref;
    }
    // The subsystem if it exists, without making it.
    template <class T>
    T* FindSubsystem() {
        for (auto& [type, ptr] : subsystems_)
            if (type == typeid(T)) return static_cast<T*>(ptr.get());
        return nullptr;
    }

    SceneSystem& scenes() { return scenes_; }
    SequenceScheduler& sequences() { return sequences_; }
    SettingsStore& settings() { return *settings_; }
    const RuntimeConfig& config() const { return config_; }

private:
    friend class Lifecycle;
    void RunHooks(FramePhase phase);
    void RunPendingStarts();
    void BroadcastToActive(const std::function<void(Behaviour*)>& call);

    void RunBehaviourHook(uint8_t skip, void (Behaviour::*hook)());

    RuntimeConfig config_;
    Runtime* previous_ = nullptr;
    SceneSystem scenes_;
    SequenceScheduler sequences_;
    std::unique_ptr<SettingsStore> settings_;
    BehaviourList active_;
    std::vector<Ref<Behaviour>> pendingStart_;
    std::vector<Ref<GameObject>> destroyObjects_;
    std::vector<Ref<Component>> destroyComponents_;
    std::vector<Ref<GameObject>> destroyScratchObjects_;   // swapped in while flushing, to avoid
    std::vector<Ref<Component>> destroyScratchComponents_; // allocating every frame
    struct Hook {
        int token;
        FramePhase phase;
        std::function<void()> fn;
    };
    std::vector<std::unique_ptr<Hook>> hooks_;
    std::vector<std::pair<std::type_index, std::shared_ptr<void>>>
        subsystems_; // boxed: a hook may add hooks while it runs
    int nextHookToken_ = 1;
    double fixedAccumulator_ = 0;
    double realtime_ = 0;
    int64_t lastFrameNs_ = 0;
    bool paused_ = false;
    bool quitRequested_ = false;
    bool quitDelivered_ = false;
};

} // namespace Engine
