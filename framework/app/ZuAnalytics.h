#pragma once
// ZuAnalytics: the game-log collector that receives the framework's analytics events
// (ZuGameConfig's Log* calls) and posts each one to the maker's collector at `urlLog`:
//
//   POST urlLog   {"v":"1.4","g":"dino","fl":"android-store","m":"Pixel 7","d":"a1b2…",
//                  "e":"log_ads","act":{"type":"REWARDED","level":3}}
//
// "m" is left out for an unknown model ("n/a", or the desktop board's placeholder name), "d"
// for an unknown device id, "act" unless the parameters are whole key/value pairs with
// distinct keys. Values keep their type, so numbers stay numbers. Nothing is retried or
// queued: the answer's status, or the failure, goes to the log. An empty `urlLog` posts
// nothing. Every Log call is also recorded in order, so tests and the automation journal can
// read what was sent.
//
// A plain component, referenced from the ZuGameConfig that sends to it. Main thread only.

#include "framework/app/ZuLogValue.h"
#include "platform/engine/Component.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace ZuSdk {

struct ZuAnalyticsEvent {
    std::string eventName;
    ZuKeyValues parameters; // flat pairs, as given
};

// What a posted event says about the game and the device besides the event itself.
struct ZuAnalyticsSource {
    std::string version;       // "v"
    std::string gameName;      // "g"
    std::string platformLogin; // "fl"
    std::string model;         // "m", unless unknown
    std::string deviceId;      // "d", unless unknown
};

class ZuAnalytics : public Engine::Behaviour {
public:
    std::string urlLog; // the collector's address ("…/game-logs"); a setting
    int TIME_OUT = 5;   // seconds a post may take
    std::vector<ZuAnalyticsEvent> events;

    template <class B>
    static void Reflect(B& b) {
        b.Field("urlLog", &ZuAnalytics::urlLog).Field("TIME_OUT", &ZuAnalytics::TIME_OUT);
    }

    void Log(const std::string& eventName, const ZuKeyValues& parameters);

    // The JSON body posted for one event, keys in the collector's order.
    static nlohmann::ordered_json Body(const ZuAnalyticsSource& source, const std::string& eventName,
                                       const ZuKeyValues& parameters);
    // This game and device: the app version, ZuGameConfig's game name and login platform, and
    // the device facts.
    static ZuAnalyticsSource CurrentSource();

    // Log calls of every collector of this runtime (since ResetCount).
    static int TotalLogged(const std::string& eventName);
    static void ResetCount();
};

} // namespace ZuSdk
