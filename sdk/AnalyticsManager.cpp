/*
 * Brings the analytics service up and turns its remote values into RemoteConfig::CONFIG. Init
 * starts a chain in which each step runs from the previous one's completion callback: dependency
 * check, login event, fetch settings, empty defaults, fetch and activate, then LoadRemoteConfig
 * posted to the main thread. If the service disappears on the way, the chain stops there. Event
 * calls depend on the flag that the dependency check sets.
 */
#include "sdk/AnalyticsManager.h"

#include "platform/engine/Log.h"
#include "platform/services/MainThreadQueue.h"
#include "platform/services/Services.h"
#include "sdk/RemoteConfig.h"

#include <exception>

namespace Kelvo {

void AnalyticsManager::Init() {
    Engine::Log::Debug("AnalyticsManager Init");
    std::shared_ptr<Engine::IAnalyticsService> service = Engine::Services::Analytics();
    std::shared_ptr<Engine::MainThreadQueue> mainThread = Engine::MainThreadQueue::ForCurrentRuntime();
    if (!service || !mainThread) {
        Engine::Log::Error("Analytics service unavailable; analytics and remote config stay off");
        return;
    }
    // The worker holds the service weakly: it must not be the one to destroy it.
    std::weak_ptr<Engine::IAnalyticsService> weak = service;
    // The callback takes the cell itself, so the worker never has to look up the runtime-local
    // flag.
    std::shared_ptr<std::atomic<bool>> initialized = serviceInitialized.Get().cell;
    try {
        service->CheckAndFixDependencies([weak, mainThread, initialized](Engine::DependencyStatus status) {
            // Worker thread.
            Engine::Log::Debug(std::string("Analytics dependency status: ") + Engine::ToString(status));
            auto svc = weak.lock();
            if (!svc) return;
            if (status != Engine::DependencyStatus::Available) {
                initialized->store(false);
                Engine::Log::Debug(std::string("Could not resolve all analytics dependencies: ") +
                                   Engine::ToString(status));
                return;
            }
            initialized->store(true);
            svc->LogEvent(Engine::IAnalyticsService::kLoginEvent, {});
            Engine::Log::Debug("InitRemoteConfig");
            svc->SetRemoteConfigSettings({kMinimumFetchIntervalMs, kFetchTimeoutMs}, [weak, mainThread] {
                // Each nested callback locks the weak pointer afresh; capturing `svc` instead
                // would make the callback an owner of the service.
                auto s = weak.lock();
                if (!s) return;
                s->SetRemoteDefaults({}, [weak, mainThread] {
                    auto s2 = weak.lock();
                    if (!s2) return;
                    // The fetch result is ignored: LoadRemoteConfig runs after a failed fetch too
                    // and reads whatever values are active.
                    s2->FetchAndActivate([mainThread](bool) { mainThread->Post([] { LoadRemoteConfig(); }); });
                });
            });
        });
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string("Analytics dependency check failed: ") + e.what());
    }
}

void AnalyticsManager::Log(const std::string& key) { LogEvent(key, {{"success", int64_t{1}}}); }

void AnalyticsManager::LogEvent(const std::string& name, std::vector<Engine::AnalyticsParameter> parameters) {
    // Events sent before the dependency check succeeds are dropped, not queued for later.
    if (!serviceInitialized) return;
    if (auto service = Engine::Services::Analytics()) service->LogEvent(name, std::move(parameters));
}

// Replaces CONFIG only after reading, building and decoding have finished. A missing service, an
// exception from ActiveValues or an absent result leaves the current configuration in place; an
// empty map does not, and produces a configuration built from no pairs.
void AnalyticsManager::LoadRemoteConfig() {
    Engine::Log::Debug("LoadRemoteConfig");
    auto service = Engine::Services::Analytics();
    if (!service) return;
    std::optional<std::map<std::string, std::string>> values;
    try {
        values = service->ActiveValues();
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string("Remote config keys unreadable: ") + e.what() + "; keeping the current values");
        return;
    }
    if (!values) return;
    TextPairs pairs(values->begin(), values->end());
    RemoteConfig config = RemoteConfig::FromPairs(pairs);
    // Decoding happens on the local copy, so readers of CONFIG don't meet a record whose data is
    // still undecoded.
    config.DecodeData();
    RemoteConfig::CONFIG = std::move(config);
    Engine::Log::Debug("LoadRemoteConfig Complete: " + Engine::ToJson(RemoteConfig::CONFIG));
}

} // namespace Kelvo
