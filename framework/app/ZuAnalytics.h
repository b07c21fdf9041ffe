#pragma once
// ZuAnalytics: the game-log collector that receives the framework's analytics events
// (ZuGameConfig's Log* calls). This build records every Log call in order, so tests and the
// automation journal can read what would have been posted; posting them to `urlLog` comes with
// the collector's web client.
//
// A plain component, referenced from the ZuGameConfig that sends to it. Main thread only.

#include "framework/app/ZuLogValue.h"
#include "platform/engine/Component.h"

#include <string>
#include <vector>

namespace ZuSdk {

struct ZuAnalyticsEvent {
    std::string eventName;
    ZuKeyValues parameters; // flat pairs, as given
};

class ZuAnalytics : public Engine::Behaviour {
public:
    std::string urlLog; // the collector's address ("…/game-logs"); a setting
    int TIME_OUT = 5;   // seconds
    std::vector<ZuAnalyticsEvent> events;

    template <class B>
    static void Reflect(B& b) {
        b.Field("urlLog", &ZuAnalytics::urlLog).Field("TIME_OUT", &ZuAnalytics::TIME_OUT);
    }

    void Log(const std::string& eventName, const ZuKeyValues& parameters);

    // Log calls of every collector of this runtime (since ResetCount).
    static int TotalLogged(const std::string& eventName);
    static void ResetCount();
};

} // namespace ZuSdk
