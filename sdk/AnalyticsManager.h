#pragma once
// AnalyticsManager: connects the analytics and remote-configuration service and loads the
// remote configuration into RemoteConfig::CONFIG.
//
// Threads: the service answers its dependency check on a worker thread; serviceInitialized is
// written there (atomic), and the login event and remote-config settings are issued from
// there. The final LoadRemoteConfig is handed back to the main thread, so CONFIG is only ever
// replaced there, as a whole. Everything else is main thread only.

#include "platform/services/AnalyticsService.h"

#include <atomic>
#include <string>
#include <vector>

namespace Kelvo {

class AnalyticsManager {
public:
    static constexpr int64_t kMinimumFetchIntervalMs = 1000;
    static constexpr int64_t kFetchTimeoutMs = 10000;

    static inline std::atomic<bool> serviceInitialized{false};

    static void Init();
    // The event `key` with "success" = 1, when the service is up; dropped otherwise.
    static void Log(const std::string& key);
    // Any event with parameters, when the service is up (ad revenue).
    static void LogEvent(const std::string& name, std::vector<Engine::AnalyticsParameter> parameters);
    // Main thread: builds CONFIG from the service's active values over the defaults.
    static void LoadRemoteConfig();
};

} // namespace Kelvo
