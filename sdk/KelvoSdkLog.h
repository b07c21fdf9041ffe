#pragma once
// KelvoSdkLog: a marker component of the SDK's log object; it registers itself as INSTANCE at
// creation and keeps its object across scene loads.

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace Kelvo {

class KelvoSdkLog : public Engine::Behaviour {
public:
    static inline Engine::Ref<KelvoSdkLog> INSTANCE;
    void Awake() override;
};

} // namespace Kelvo
