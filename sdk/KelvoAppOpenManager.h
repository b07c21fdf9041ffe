#pragma once
// KelvoAppOpenManager: shows an app-open ad when the app returns from the background, and the
// first app-open ad of the process as soon as it has loaded (when the remote ads record's
// showAppOpenFirst allows). Lives on the object "KelvoAppOpen", which survives scene loads.

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/RuntimeLocal.h"
#include "platform/engine/ServiceInstance.h"

namespace Kelvo {

class KelvoAppOpenManager : public Engine::Behaviour, public Engine::ServiceInstance<KelvoAppOpenManager> {
public:
    static inline Engine::RegisteredInstance<KelvoAppOpenManager> INSTANCE; // the last to wake
    static inline Engine::RuntimeLocal<bool> needShowAppOpenFirst{true};

    void Awake() override;
    void OnApplicationPause(bool paused) override;
    // Called by the ads manager each time an app-open ad has loaded.
    void CheckShowAppOpenFirst();
};

} // namespace Kelvo
