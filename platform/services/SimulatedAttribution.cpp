/*
 * Keeps attribution calls in memory behind a start gate: Start stores its settings and opens the
 * gate, and until then both track methods log a warning and drop what they are given.
 */
#include "platform/services/SimulatedAttribution.h"

#include "platform/engine/Log.h"

namespace Engine {

bool SimulatedAttribution::Start(const AttributionStart& start) {
    if (start.appToken.empty()) {
        Log::Error("Attribution: no app token; not started");
        return false;
    }
    // Stored before Logs() is asked, since Logs() reads the level from start_. A second successful
    // Start replaces the settings and keeps the items tracked so far.
    start_ = start;
    started_ = true;
    if (Logs())
        Log::Info(std::string("Attribution started (") +
                  (start.environment == AttributionEnvironment::Production ? "production" : "sandbox") + ")");
    return true;
}

void SimulatedAttribution::TrackEvent(const std::string& eventToken) {
    if (!started_) {
        Log::Warning("Attribution: event before start; dropped");
        return;
    }
    events_.push_back(eventToken);
    if (Logs()) Log::Debug("Attribution: event tracked");
}

void SimulatedAttribution::TrackAdRevenue(const AttributionAdRevenue& revenue) {
    if (!started_) {
        Log::Warning("Attribution: ad revenue before start; dropped");
        return;
    }
    revenues_.push_back(revenue);
    if (Logs()) Log::Debug("Attribution: ad revenue " + std::to_string(revenue.revenue) + " " + revenue.currency);
}

} // namespace Engine
