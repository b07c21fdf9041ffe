#include "sdk/KelvoSdkLog.h"

#include "platform/engine/GameObject.h"

namespace Kelvo {

void KelvoSdkLog::Awake() {
    INSTANCE = this;
    Engine::DontDestroyOnLoad(gameObject());
}

} // namespace Kelvo
