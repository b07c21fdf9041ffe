/*
 * Starts the attribution service from KelvoConfig and forwards ad milestones to it. Init must
 * succeed before milestones have any effect, since Track checks that the service is started.
 */
#include "sdk/AttributionManager.h"

#include "platform/engine/Log.h"
#include "platform/services/Services.h"
#include "sdk/KelvoConfig.h"

namespace Kelvo {
namespace {

// Without a started service the event is dropped silently, so the milestone methods can be called
// at any time.
void Track(const std::string& token) {
    if (auto attribution = Engine::Services::Attribution(); attribution && attribution->IsStarted())
        attribution->TrackEvent(token);
}

} // namespace

bool AttributionManager::Init() {
    Engine::Log::Debug("AttributionManager Init");
    const KelvoConfig& c = KelvoConfig::CONFIG;
    // One empty setting among the four is enough to refuse the start. The message lists field
    // names only, never their values.
    if (c.attributionAppToken.empty() || c.attributionEventShowInterstitial.empty() ||
        c.attributionEventShowRewarded.empty() || c.attributionEventCompleteRewarded.empty()) {
        Engine::Log::Error(
            "Attribution settings must be configured in KelvoConfig (attributionAppToken, "
            "attributionEventShowInterstitial, attributionEventShowRewarded, "
            "attributionEventCompleteRewarded); the SDK stays off");
        return false;
    }
    auto attribution = Engine::Services::Attribution();
    // A missing service also returns false, but without a log line.
    if (!attribution) return false;
    Engine::AttributionStart start;
    start.appToken = c.attributionAppToken;
    start.environment = Engine::AttributionEnvironment::Production;
    start.logLevel = Engine::AttributionLogLevel::Suppress;
    attribution->Start(start);
    return true;
}

void AttributionManager::ShowInterstitial() { Track(KelvoConfig::CONFIG.attributionEventShowInterstitial); }
void AttributionManager::ShowRewarded() { Track(KelvoConfig::CONFIG.attributionEventShowRewarded); }
void AttributionManager::CompleteRewarded() { Track(KelvoConfig::CONFIG.attributionEventCompleteRewarded); }

} // namespace Kelvo
