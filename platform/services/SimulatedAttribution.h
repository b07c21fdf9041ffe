#pragma once
// SimulatedAttribution: the desktop and test stand-in for the attribution SDK. It keeps what
// was tracked in memory (for tests and dumps) and writes a log line per item unless started
// with AttributionLogLevel::Suppress; tokens never appear in the log.

#include "platform/services/Attribution.h"

#include <vector>

namespace Engine {

class SimulatedAttribution final : public IAttribution {
public:
    bool Start(const AttributionStart& start) override;
    bool IsStarted() const override { return started_; }
    void TrackEvent(const std::string& eventToken) override;
    void TrackAdRevenue(const AttributionAdRevenue& revenue) override;

    const AttributionStart& start() const { return start_; }
    const std::vector<std::string>& events() const { return events_; }
    const std::vector<AttributionAdRevenue>& revenues() const { return revenues_; }

private:
    bool Logs() const { return start_.logLevel != AttributionLogLevel::Suppress; }

    bool started_ = false;
    AttributionStart start_;
    std::vector<std::string> events_;
    std::vector<AttributionAdRevenue> revenues_;
};

} // namespace Engine
