#pragma once
// ZuNetworkManager: whether the internet is reachable, by probing well-known web sites.
//
//   ZuNetworkManager::Instance()->CheckConnection([](ConnectionResult r) { … });
//
// Each check answers exactly once: NetorkCardDisabled at once when the device reports no
// network, CannotReachWebsite at once for an empty probe list, else one GET per site with a
// time-out of probeTimeoutSeconds (16). The first probe that gets an answer makes every check in flight answer
// Working and stops all probes; a check whose probes all failed answers CannotReachWebsite.
// Checks count their own probes, so one check's failures never answer for another.
//
// Single instance surviving scene loads, reached only through the registered instance.
// Main thread only.

#include "platform/engine/Component.h"
#include "platform/engine/ServiceInstance.h"
#include "platform/net/HttpClient.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ZuSdk {

enum class ConnectionResult { Working = 0, NetorkCardDisabled = 1, CannotReachWebsite = 2 };

class ZuNetworkManager : public Engine::Behaviour, public Engine::ServiceInstance<ZuNetworkManager> {
public:
    std::vector<std::string> websitesToPing = {"https://www.google.com", "https://www.microsoft.com"};
    float probeTimeoutSeconds = 16;
    int32_t availableServers = 0; // probes still outstanding, over all checks

    template <class B>
    static void Reflect(B& b) {
        b.Field("websitesToPing", &ZuNetworkManager::websitesToPing)
            .Field("probeTimeoutSeconds", &ZuNetworkManager::probeTimeoutSeconds);
    }

    // The registered instance; nullptr when none has woken.
    static ZuNetworkManager* Instance();

    void CheckConnection(std::function<void(ConnectionResult)> completeMethod);
    // Checks waiting for their answer.
    size_t ChecksInFlight() const { return checks_.size(); }

    void Awake() override;
    void OnDestroy() override;

private:
    struct Check {
        uint64_t id = 0;
        int remaining = 0;
        std::function<void(ConnectionResult)> done;
    };
    struct Probe {
        uint64_t check = 0;
        Engine::HttpHandle handle;
    };

    void OnProbe(uint64_t check, Engine::HttpHandle handle, bool reached);
    void CancelProbes();

    std::vector<Check> checks_;
    std::vector<Probe> probes_;
    uint64_t nextCheck_ = 1;
};

const char* ToString(ConnectionResult result);

} // namespace ZuSdk
