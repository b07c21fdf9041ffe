/*
 * Records analytics events and posts them as JSON. Log keeps the event in the component's list,
 * raises the total shared by this runtime's collectors, and only then builds a body from
 * CurrentSource and sends it. Recording therefore does not depend on the address or on the post
 * succeeding.
 */
#include "framework/app/ZuAnalytics.h"

#include "framework/app/ZuGameConfig.h"
#include "framework/services/ZuDebug.h"
#include "platform/engine/Journal.h"
#include "platform/engine/Log.h"
#include "platform/net/Http.h"
#include "platform/services/AppInfo.h"
#include "platform/services/DeviceInfo.h"
#include "platform/engine/RuntimeLocal.h"

#include <map>
#include <set>

namespace ZuSdk {
namespace {

Engine::RuntimeLocal<std::map<std::string, int, std::less<>>> g_counts;

std::map<std::string, int, std::less<>>& Counts() { return g_counts.Get(); }

// What desktop boards report when the maker filled in nothing.
constexpr const char* kPlaceholderModel = "System Product Name (System manufacturer)";

// A text key is used as it is and any other value by its JSON text, so the number 3 and the text
// "3" count as the same key.
std::string KeyText(const ZuLogValue& value) {
    if (const auto* text = std::get_if<std::string>(&value)) return *text;
    return ToJson(value).dump();
}

} // namespace

nlohmann::ordered_json ZuAnalytics::Body(const ZuAnalyticsSource& source, const std::string& eventName,
                                         const ZuKeyValues& parameters) {
    // The ordered type keeps keys as inserted; plain nlohmann::json would sort them.
    nlohmann::ordered_json body;
    body["v"] = source.version;
    body["g"] = source.gameName;
    body["fl"] = source.platformLogin;
    if (source.model != "n/a" && source.model != kPlaceholderModel) body["m"] = source.model;
    if (source.deviceId != "n/a") body["d"] = source.deviceId;
    body["e"] = eventName;
    // An odd number of values cannot form pairs, so the event goes out without "act". The pairs
    // "type", "REWARDED", "level", 3 give two entries.
    if (!parameters.empty() && parameters.size() % 2 == 0) {
        nlohmann::ordered_json act = nlohmann::ordered_json::object();
        std::set<std::string> keys;
        bool distinct = true;
        for (size_t i = 0; i < parameters.size(); i += 2) {
            std::string key = KeyText(parameters[i]);
            // One repeated key drops the whole "act", not just the second pair; the rest of the
            // event is still posted.
            if (!keys.insert(key).second) {
                distinct = false;
                break;
            }
            act[key] = ToJson(parameters[i + 1]);
        }
        if (distinct) body["act"] = std::move(act);
    }
    return body;
}

ZuAnalyticsSource ZuAnalytics::CurrentSource() {
    ZuAnalyticsSource source;
    source.version = Engine::AppInfo::Version();
    const Engine::DeviceFacts& device = Engine::DeviceInfo::Get();
    // Empty facts become "n/a", the mark by which Body leaves the field out.
    source.model = device.model.empty() ? "n/a" : device.model;
    source.deviceId = device.deviceId.empty() ? "n/a" : device.deviceId;
    if (const ZuGameConfig* config = ZuGameConfig::Instance()) {
        source.gameName = config->gameName;
        source.platformLogin = config->PlatformLogin();
    } else {
        // Without a config the game name stays empty, and "g" is still sent.
        source.platformLogin = "android-store";
    }
    return source;
}

void ZuAnalytics::Log(const std::string& eventName, const ZuKeyValues& parameters) {
    ZuDebug::Log("ZuAnalytics: " + eventName + " " + ToJson(parameters).dump());
    events.push_back({eventName, parameters});
    ++Counts()[eventName];
    Engine::Journal::Count("event", eventName);
    if (urlLog.empty()) return;
    const std::string body = Body(CurrentSource(), eventName, parameters).dump();
    try {
        // The callback captures nothing, so an answer may arrive after this component is gone.
        Engine::Http::PostJson(urlLog, body, static_cast<float>(TIME_OUT), [](const Engine::HttpResponse& r) {
            // A status above 0 means the server answered, so even a 200 is logged here; otherwise
            // the error text is logged.
            if (r.status > 0)
                Engine::Log::Warning("ZuLog status: " + std::to_string(r.status));
            else
                Engine::Log::Warning("Exception=" + r.error);
        });
    } catch (const std::exception& e) {
        // An exception while starting the post ends here, so logging an event does not interrupt
        // the caller.
        Engine::Log::Warning(std::string("Exception=") + e.what());
    }
}

int ZuAnalytics::TotalLogged(const std::string& eventName) {
    // Looks up without inserting, so asking for an unknown event gives 0 and adds no entry.
    const auto it = Counts().find(eventName);
    return it == Counts().end() ? 0 : it->second;
}

void ZuAnalytics::ResetCount() { Counts().clear(); }

} // namespace ZuSdk
