/*
 * Makes the log component that woke last the registered instance, replacing an earlier one.
 */
#include "sdk/KelvoSdkLog.h"

#include "platform/engine/GameObject.h"

namespace Kelvo {

void KelvoSdkLog::Awake() {
    RegisterInstance(Engine::SecondInstance::Replace);
    Engine::DontDestroyOnLoad(gameObject());
}

} // namespace Kelvo
