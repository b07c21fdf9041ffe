#pragma once
// KelvoSdkLog: a marker component of the SDK's log object; it registers itself as INSTANCE at
// creation and keeps its object across scene loads.

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ServiceInstance.h"

namespace Kelvo {

class KelvoSdkLog : public Engine::Behaviour, public Engine::ServiceInstance<KelvoSdkLog> {
public:
    static inline Engine::RegisteredInstance<KelvoSdkLog> INSTANCE;
    void Awake() override;
};

} // namespace Kelvo
