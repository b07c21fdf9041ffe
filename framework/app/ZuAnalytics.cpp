#include "framework/app/ZuAnalytics.h"

#include "framework/services/ZuDebug.h"
#include "platform/engine/Journal.h"

#include <map>

namespace ZuSdk {
namespace {

std::map<std::string, int, std::less<>>& Counts() {
    static std::map<std::string, int, std::less<>> counts;
    return counts;
}

} // namespace

void ZuAnalytics::Log(const std::string& eventName, const ZuKeyValues& parameters) {
    ZuDebug::Log("ZuAnalytics: " + eventName + " " + ToJson(parameters).dump());
    events.push_back({eventName, parameters});
    ++Counts()[eventName];
    Engine::Journal::Count("event", eventName);
}

int ZuAnalytics::TotalLogged(const std::string& eventName) {
    const auto it = Counts().find(eventName);
    return it == Counts().end() ? 0 : it->second;
}

void ZuAnalytics::ResetCount() { Counts().clear(); }

} // namespace ZuSdk
