/*
 * Keeps analytics events in memory and appends them to a log file at the end of each frame, and
 * serves remote config values from a URL or a local file. A fetch is posted to the main thread,
 * where RunFetch throttles it, reads the values and passes them to Activate, which stores them for
 * the constructor of the next run. The mutex covers events, defaults and settings; active values
 * and overrides are used without it, so their callers must stay on one thread. Posted work checks
 * alive_ before it touches the service.
 */
#include "platform/services/SimulatedAnalytics.h"

#include "platform/engine/AtomicFile.h"
#include "platform/engine/DataFolder.h"
#include "platform/engine/Log.h"
#include "platform/engine/WallClock.h"
#include "platform/net/Http.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <thread>

namespace Engine {

const char* ToString(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available: return "Available";
        case DependencyStatus::UnavailableDisabled: return "UnavailableDisabled";
        case DependencyStatus::UnavailableInvalid: return "UnavailableInvalid";
        case DependencyStatus::UnavailableMissing: return "UnavailableMissing";
        case DependencyStatus::UnavailablePermission: return "UnavailablePermission";
        case DependencyStatus::UnavailableUpdating: return "UnavailableUpdating";
        case DependencyStatus::UnavailableOther: return "UnavailableOther";
    }
    return "Unknown";
}

namespace {

// Remote values as text: strings as they are, other scalars in their JSON form. Nested values
// are kept as JSON text too (a real service would hand them over as strings).
std::optional<std::map<std::string, std::string>> ParseValues(const std::string& text, std::string& error) {
    // The last argument turns exceptions off; bad text gives a discarded value instead.
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        error = "not a JSON object";
        return std::nullopt;
    }
    std::map<std::string, std::string> out;
    // For example {"a":"x","b":2,"c":null,"d":[1,2]} gives a as x, b as 2 and d as [1,2]. The null
    // is left out, so a default for c stays visible.
    for (const auto& [key, value] : doc.items()) {
        if (value.is_string())
            out[key] = value.get<std::string>();
        else if (!value.is_null())
            out[key] = value.dump();
    }
    return out;
}

} // namespace

SimulatedAnalytics::SimulatedAnalytics(SimulatedAnalyticsOptions options)
    : options_(std::move(options)), mainThread_(MainThreadQueue::ForCurrentRuntime()) {
    // Restores the last fetch time along with the values, so throttling carries over from the
    // previous run.
    ReadStored();
}

SimulatedAnalytics::~SimulatedAnalytics() {
    *alive_ = false;
    OnFrameEnd(); // the last events reach the file
}

void SimulatedAnalytics::CheckAndFixDependencies(std::function<void(DependencyStatus)> done) {
    std::weak_ptr<bool> alive = alive_;
    // The lambda takes a copy of done, so the original is still whole for the direct answer when
    // nothing could be posted.
    const bool posted = mainThread_ && mainThread_->Post([this, alive, done]() mutable {
        if (auto a = alive.lock(); a && *a) AnswerCheck(std::move(done));
    });
    if (!posted) AnswerCheck(std::move(done));
}

// The callback runs on the worker while the calling thread waits in join, so it must not wait for
// that thread, or both hang. An exception that leaves it ends the program.
void SimulatedAnalytics::AnswerCheck(std::function<void(DependencyStatus)> done) const {
    // Off the main thread, as a real service answers, but waited for at once: the frame, not
    // the thread's pace, decides when the answer and what it sets off take effect.
    std::thread worker([answer = options_.dependencies, done = std::move(done)] {
        if (done) done(answer);
    });
    worker.join();
}

void SimulatedAnalytics::LogEvent(const std::string& name, std::vector<AnalyticsParameter> parameters) {
    // Callers on other threads, such as the dependency callback on its worker, may log; the text
    // is written later, by OnFrameEnd.
    std::lock_guard lock(mutex_);
    events_.push_back(LoggedAnalyticsEvent{name, std::move(parameters)});
}

void SimulatedAnalytics::SetRemoteConfigSettings(RemoteConfigSettings settings, std::function<void()> done) {
    {
        std::lock_guard lock(mutex_);
        settings_ = settings;
    }
    // Called after the lock is released, since done may call methods that take the same mutex.
    if (done) done();
}

void SimulatedAnalytics::SetRemoteDefaults(std::map<std::string, std::string> defaults, std::function<void()> done) {
    {
        std::lock_guard lock(mutex_);
        // Replaces the whole set; defaults from an earlier call are not merged in.
        defaults_ = std::move(defaults);
    }
    if (done) done();
}

void SimulatedAnalytics::FetchAndActivate(std::function<void(bool)> done) {
    // The fetch uses the main thread's HTTP client; the caller may be on the worker.
    std::weak_ptr<bool> alive = alive_;
    const bool posted = mainThread_ && mainThread_->Post([this, alive, done]() mutable {
        if (alive.lock() && *alive.lock()) RunFetch(std::move(done));
    });
    // Without a queue there is no fetch, and the caller hears false at once.
    if (!posted && done) done(false);
}

void SimulatedAnalytics::RunFetch(std::function<void(bool)> done) {
    const RemoteConfigSettings s = Settings();
    const int64_t now = WallClock::NowUnixMs();
    // With a last fetch at 1000000 and an interval of 60000, 1030000 is throttled and 1070000
    // fetches. A clock set back to 990000 gives a negative age and fetches too, so it cannot block
    // fetching for long. Failed fetches do not move lastFetchMs_ and may be retried at once.
    if (lastFetchMs_ > 0 && now - lastFetchMs_ >= 0 && now - lastFetchMs_ < s.minimumFetchIntervalMs) {
        if (done) done(false); // throttled: the last activated values stay
        return;
    }
    ++fetches_;
    if (!options_.remoteUrl.empty()) {
        std::weak_ptr<bool> alive = alive_;
        const float timeout = static_cast<float>(s.fetchTimeoutMs) / 1000.0f;
        // Remote values are a few kilobytes; the cap keeps a hostile answer from costing frames.
        constexpr size_t kRemoteAnswerCap = 64 * 1024;
        // The answer can arrive after the service is gone; the lambda then returns without
        // touching this or calling done.
        Http::Get(
            options_.remoteUrl, timeout,
            [this, alive, done](const HttpResponse& r) {
                auto a = alive.lock();
                if (!a || !*a) return;
                // Starts as the transport error; ParseValues overwrites it when the body arrived
                // but is not a JSON object.
                std::string error = r.error;
                std::optional<std::map<std::string, std::string>> values;
                if (r.ok()) values = ParseValues(r.body, error);
                if (!values) {
                    Log::Warning("Remote config fetch failed (" + error + "); keeping the last activated values");
                    if (done) done(false);
                    return;
                }
                Activate(std::move(*values), WallClock::NowUnixMs());
                if (done) done(true);
            },
            kRemoteAnswerCap);
        return;
    }
    // If the file cannot be read, the map stays empty and is still activated, replacing the
    // earlier values, and the answer is true. A file that does not parse keeps them and answers
    // false.
    std::map<std::string, std::string> values;
    if (auto text = ReadFile(DataFolder::File(options_.remoteFile))) {
        std::string error;
        auto parsed = ParseValues(*text, error);
        if (!parsed) {
            Log::Warning("Remote config file " + options_.remoteFile + ": " + error +
                         "; keeping the last activated values");
            if (done) done(false);
            return;
        }
        values = std::move(*parsed);
    }
    Activate(std::move(values), now);
    if (done) done(true);
}

void SimulatedAnalytics::Activate(std::map<std::string, std::string> values, int64_t fetchedAtMs) {
    // Memory is updated before the file, so a failed write costs only the next run its values.
    active_ = std::move(values);
    lastFetchMs_ = fetchedAtMs;
    nlohmann::json doc = {{"fetchedAtMs", fetchedAtMs}, {"values", active_}};
    if (auto w = WriteFileAtomic(DataFolder::File(options_.activeFile), doc.dump()); !w)
        Log::Warning("Remote config: could not keep the activated values (" + w.message + ")");
}

void SimulatedAnalytics::ReadStored() {
    auto text = ReadFile(DataFolder::File(options_.activeFile));
    if (!text) return;
    nlohmann::json doc = nlohmann::json::parse(*text, nullptr, false);
    // The order matters: contains and value are used only once doc is known to be an object. A
    // missing fetchedAtMs becomes null and fails the integer test.
    const bool good = !doc.is_discarded() && doc.is_object() && doc.contains("values") && doc["values"].is_object() &&
                      doc.value("fetchedAtMs", nlohmann::json()).is_number_integer();
    if (!good) {
        Log::Warning("Remote config: stored values in " + options_.activeFile + " are damaged; starting without them");
        return;
    }
    for (const auto& [key, value] : doc["values"].items())
        if (value.is_string()) active_[key] = value.get<std::string>();
    lastFetchMs_ = doc["fetchedAtMs"].get<int64_t>();
}

std::optional<std::map<std::string, std::string>> SimulatedAnalytics::ActiveValues() const {
    std::map<std::string, std::string> out;
    {
        std::lock_guard lock(mutex_);
        out = defaults_;
    }
    // Later layers win: with a default of 1, an active value of 2 and an override of 3, the result
    // is 3, and 2 without the override.
    for (const auto& [k, v] : active_) out[k] = v;
    for (const auto& [k, v] : overrides_) out[k] = v;
    return out;
}

void SimulatedAnalytics::SetOverride(const std::string& key, const std::string& value) { overrides_[key] = value; }

std::vector<LoggedAnalyticsEvent> SimulatedAnalytics::Events() const {
    std::lock_guard lock(mutex_);
    return events_;
}

RemoteConfigSettings SimulatedAnalytics::Settings() const {
    std::lock_guard lock(mutex_);
    return settings_;
}

void SimulatedAnalytics::OnFrameEnd() {
    std::string lines;
    {
        std::lock_guard lock(mutex_);
        // eventsWritten_ is the index of the first event not yet written: with 5 events and a
        // value of 3, two lines are added and it becomes 5. The events themselves stay in memory
        // for Events().
        for (; eventsWritten_ < events_.size(); ++eventsWritten_) {
            const auto& e = events_[eventsWritten_];
            nlohmann::ordered_json params = nlohmann::ordered_json::object();
            // The ordered object keeps parameters in the order given; a repeated name keeps its
            // last value.
            for (const auto& p : e.parameters) std::visit([&](const auto& v) { params[p.name] = v; }, p.value);
            nlohmann::ordered_json line = {{"name", e.name}, {"params", params}};
            // Invalid UTF-8 is replaced instead of making dump throw, and no indentation keeps
            // each event on one line.
            lines += line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
            lines += '\n';
        }
    }
    if (lines.empty()) return;
    // Opened after the lock is released, so slow file access does not hold up threads that are
    // logging.
    std::ofstream out(DataFolder::File(options_.eventLogFile), std::ios::app | std::ios::binary);
    out << lines;
    if (!out) Log::Warning("Analytics: could not append to " + options_.eventLogFile + "; events kept in memory only");
}

} // namespace Engine
