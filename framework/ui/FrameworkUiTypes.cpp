#include "framework/ui/FrameworkUiTypes.h"

#include "framework/ui/ZuCameraShake.h"
#include "framework/ui/ZuDragLayerEvent.h"
#include "framework/ui/ZuLayer.h"
#include "framework/ui/ZuLayerChildOrder.h"
#include "framework/ui/ZuLayerController.h"
#include "framework/ui/ZuObjectPoolItem.h"
#include "framework/ui/ZuObjectPoolManager.h"
#include "platform/engine/TypeRegistry.h"

namespace ZuSdk {

void RegisterFrameworkUiTypes() {
    Engine::TypeRegistry::Register<ZuObjectPoolManager>("ZuObjectPoolManager");
    Engine::TypeRegistry::Register<ZuObjectPoolItem>("ZuObjectPoolItem");
    Engine::TypeRegistry::Register<ZuLayer>("ZuLayer");
    Engine::TypeRegistry::Register<ZuLayerChildOrder>("ZuLayerChildOrder");
    Engine::TypeRegistry::Register<ZuLayerController>("ZuLayerController");
    Engine::TypeRegistry::Register<ZuDragLayerEvent>("ZuDragLayerEvent");
    Engine::TypeRegistry::Register<ZuCameraShake>("ZuCameraShake");
    ZuLayer::RegisterMethods();
}

} // namespace ZuSdk
