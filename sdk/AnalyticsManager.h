#pragma once
// AnalyticsManager: connects the analytics and remote-configuration service and loads the
// remote configuration into RemoteConfig::CONFIG.
//
// Threads: the service answers its dependency check on a worker thread; serviceInitialized is
// written there (through its shared atomic cell), and the login event and remote-config settings are issued from
// there. The final LoadRemoteConfig is handed back to the main thread, so CONFIG is only ever
// replaced there, as a whole. Everything else is main thread only.

#include "platform/services/AnalyticsService.h"

#include "platform/engine/RuntimeLocal.h"

#include <atomic>
#include <memory>
#include <string>
#include <vector>

namespace Kelvo {

// A flag the service's worker may write: the worker holds its own share of the cell, so one that
// outlives its runtime writes where nobody reads.
struct SharedFlag {
    std::shared_ptr<std::atomic<bool>> cell = std::make_shared<std::atomic<bool>>(false);
    SharedFlag& operator=(bool value) {
        cell->store(value);
        return *this;
    }
    explicit operator bool() const { return cell->load(); }
    bool load() const { return cell->load(); }
};

class AnalyticsManager {
public:
    static constexpr int64_t kMinimumFetchIntervalMs = 1000;
    static constexpr int64_t kFetchTimeoutMs = 10000;

    // True once this runtime's service answered its dependency check as available.
    static inline Engine::RuntimeLocal<SharedFlag> serviceInitialized;

    static void Init();
    // The event `key` with "success" = 1, when the service is up; dropped otherwise.
    static void Log(const std::string& key);
    // Any event with parameters, when the service is up (ad revenue).
    static void LogEvent(const std::string& name, std::vector<Engine::AnalyticsParameter> parameters);
    // Main thread: builds CONFIG from the service's active values over the defaults.
    static void LoadRemoteConfig();
};

} // namespace Kelvo
