#pragma once
// IAnalyticsService: what the SDK needs from an analytics and remote-configuration service.
// SimulatedAnalytics stands in for it; a real SDK's adapter replaces it through
// Services::SetAnalytics.
//
// Threads: CheckAndFixDependencies answers on a worker thread. LogEvent and the remote-config
// calls may be made from that worker or the main thread; their completion callbacks may run
// on any thread, so callers hand main-thread work back through MainThreadQueue.
// ActiveValues is main thread only.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace Engine {

enum class DependencyStatus {
    Available = 0,
    UnavailableDisabled = 1,
    UnavailableInvalid = 2,
    UnavailableMissing = 3,
    UnavailablePermission = 4,
    UnavailableUpdating = 5,
    UnavailableOther = 6,
};

const char* ToString(DependencyStatus status);

struct AnalyticsParameter {
    std::string name;
    std::variant<int64_t, double, std::string> value;
};

struct RemoteConfigSettings {
    int64_t minimumFetchIntervalMs = 12 * 3600 * 1000;
    int64_t fetchTimeoutMs = 60 * 1000;
};

class IAnalyticsService {
public:
    virtual ~IAnalyticsService() = default;

    // The service's standard event for a signed-in session start.
    static constexpr const char* kLoginEvent = "login";

    virtual void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) = 0;
    virtual void LogEvent(const std::string& name, std::vector<AnalyticsParameter> parameters) = 0;

    virtual void SetRemoteConfigSettings(RemoteConfigSettings settings, std::function<void()> done) = 0;
    virtual void SetRemoteDefaults(std::map<std::string, std::string> defaults, std::function<void()> done) = 0;
    // Fetches (unless the last fetch is younger than the minimum interval) and activates what
    // arrived. `done(true)` when fresh values were activated, false when the fetch failed or was
    // skipped; the last activated values stay active either way.
    virtual void FetchAndActivate(std::function<void(bool activated)> done) = 0;
    // Every active key with its value as text; nullopt when remote configuration is unavailable.
    virtual std::optional<std::map<std::string, std::string>> ActiveValues() const = 0;
};

} // namespace Engine
