#pragma once
// SimulatedAnalytics: the desktop and test stand-in for the analytics and remote-configuration
// service.
//
// - The dependency check answers `options.dependencies` on a worker thread, the only thread
//   besides the main one, in the Input phase of the next frame (through the main-thread
//   queue), and the main thread waits for the worker there: what the answer sets off happens
//   at the same frame in every run, however slow the thread. Without a runtime the check is
//   answered before the call returns. A check still waiting when the service goes is dropped.
// - Events (from either thread, under a lock) are kept in memory and appended to the data
//   folder file `options.eventLogFile` as one JSON line each ({"name":…,"params":{…}}), written
//   on the main thread at the end of the frame.
// - Remote values come from `options.remoteUrl` when set (an http(s) address answering a JSON
//   object), else from the data-folder file `options.remoteFile` (a JSON object; a missing file
//   is a source without values). Values are kept as text: strings as they are, numbers and
//   booleans in their JSON form. The fetch runs on the main thread, asynchronously, bounded by
//   the fetch time-out, and is skipped when the last one is younger than the minimum interval.
// - Activated values and the fetch time are written atomically to `options.activeFile` and read
//   back at creation, so the last activated values survive restarts.
// - Overrides (the game's --remote flag) lie over whatever is active, as if fetched.
// A damaged source or stored file is logged and ignored.

#include "platform/services/AnalyticsService.h"
#include "platform/services/FrameService.h"
#include "platform/services/MainThreadQueue.h"

#include <memory>
#include <mutex>

namespace Engine {

struct SimulatedAnalyticsOptions {
    DependencyStatus dependencies = DependencyStatus::Available;
    std::string remoteUrl;
    std::string remoteFile = "remote-config.json";
    std::string activeFile = "remote-config-active.json";
    std::string eventLogFile = "analytics-events.log";
};

struct LoggedAnalyticsEvent {
    std::string name;
    std::vector<AnalyticsParameter> parameters;
};

class SimulatedAnalytics final : public IAnalyticsService, public IFrameService {
public:
    // Main thread, with a runtime (for the data folder and the main-thread queue).
    explicit SimulatedAnalytics(SimulatedAnalyticsOptions options = {});
    ~SimulatedAnalytics() override;

    void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) override;
    void LogEvent(const std::string& name, std::vector<AnalyticsParameter> parameters) override;
    void SetRemoteConfigSettings(RemoteConfigSettings settings, std::function<void()> done) override;
    void SetRemoteDefaults(std::map<std::string, std::string> defaults, std::function<void()> done) override;
    void FetchAndActivate(std::function<void(bool activated)> done) override;
    std::optional<std::map<std::string, std::string>> ActiveValues() const override;

    void OnFrameStart() override {}
    void OnFrameEnd() override;

    // --- stand-in controls (main thread) ---
    void SetOverride(const std::string& key, const std::string& value);
    std::vector<LoggedAnalyticsEvent> Events() const;
    RemoteConfigSettings Settings() const;
    int FetchCount() const { return fetches_; }
    const SimulatedAnalyticsOptions& options() const { return options_; }

private:
    void AnswerCheck(std::function<void(DependencyStatus)> done) const;
    void RunFetch(std::function<void(bool)> done);
    void Activate(std::map<std::string, std::string> values, int64_t fetchedAtMs);
    void ReadStored();

    SimulatedAnalyticsOptions options_;
    std::shared_ptr<MainThreadQueue> mainThread_;

    mutable std::mutex mutex_; // guards everything below up to the main-thread-only part
    std::vector<LoggedAnalyticsEvent> events_;
    size_t eventsWritten_ = 0;
    RemoteConfigSettings settings_;
    std::map<std::string, std::string> defaults_;

    // main thread only
    std::map<std::string, std::string> active_;
    std::map<std::string, std::string> overrides_;
    int64_t lastFetchMs_ = 0;
    bool fetching_ = false;
    int fetches_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true); // for HTTP completions
};

} // namespace Engine
