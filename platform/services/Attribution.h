#pragma once
// IAttribution: what the SDK needs from an attribution SDK. SimulatedAttribution stands in for
// it; a real SDK's adapter replaces it through Services::SetAttribution.
// The app token and the event tokens are secrets of the build: implementations never log them.
// Main thread only.

#include <string>

namespace Engine {

enum class AttributionEnvironment { Sandbox = 0, Production = 1 };
enum class AttributionLogLevel { Verbose = 0, Debug = 1, Info = 2, Warn = 3, Error = 4, Assert = 5, Suppress = 6 };

struct AttributionStart {
    std::string appToken;
    AttributionEnvironment environment = AttributionEnvironment::Sandbox;
    AttributionLogLevel logLevel = AttributionLogLevel::Info;
};

struct AttributionAdRevenue {
    std::string source; // the mediation platform's identifier
    double revenue = 0;
    std::string currency; // ISO 4217, e.g. "USD"
    std::string network;
    std::string adUnit;
    std::string placement;
};

class IAttribution {
public:
    virtual ~IAttribution() = default;
    // False (and nothing started) for an empty app token.
    virtual bool Start(const AttributionStart& start) = 0;
    virtual bool IsStarted() const = 0;
    // Dropped before Start.
    virtual void TrackEvent(const std::string& eventToken) = 0;
    virtual void TrackAdRevenue(const AttributionAdRevenue& revenue) = 0;
};

} // namespace Engine
