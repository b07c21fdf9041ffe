#include "framework/app/ZuAnalytics.h"

#include "framework/services/ZuDebug.h"
#include "platform/engine/Journal.h"
#include "platform/engine/RuntimeLocal.h"

#include <map>

namespace ZuSdk {
namespace {

Engine::RuntimeLocal<std::map<std::string, int, std::less<>>> g_counts;

std::map<std::string, int, std::less<>>& Counts() { return g_counts.Get(); }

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
