#include "framework/ui/FrameworkUiTypes.h"

#include "framework/ui/ZuObjectPoolItem.h"
#include "framework/ui/ZuObjectPoolManager.h"
#include "platform/engine/TypeRegistry.h"

namespace ZuSdk {

void RegisterFrameworkUiTypes() {
    Engine::TypeRegistry::Register<ZuObjectPoolManager>("ZuObjectPoolManager");
    Engine::TypeRegistry::Register<ZuObjectPoolItem>("ZuObjectPoolItem");
}

} // namespace ZuSdk
