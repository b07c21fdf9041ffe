#include "framework/ui/FrameworkUiTypes.h"

#include "framework/ui/LPopup.h"
#include "framework/ui/ZuCameraShake.h"
#include "framework/ui/ZuClock.h"
#include "framework/ui/ZuClockItem.h"
#include "framework/ui/ZuCountDown.h"
#include "framework/ui/ZuCountDownLite.h"
#include "framework/ui/ZuCountUpLite.h"
#include "framework/ui/ZuDragLayerEvent.h"
#include "framework/ui/ZuLayer.h"
#include "framework/ui/ZuLayerChildOrder.h"
#include "framework/ui/ZuLayerController.h"
#include "framework/ui/ZuLoading.h"
#include "framework/ui/ZuNotifyController.h"
#include "framework/ui/ZuNotifyItem.h"
#include "framework/ui/ZuNotifyMessage.h"
#include "framework/ui/ZuObjectPoolItem.h"
#include "framework/ui/ZuObjectPoolManager.h"
#include "framework/ui/ZuTextRun.h"
#include "platform/engine/TypeRegistry.h"

namespace ZuSdk {

void RegisterFrameworkUiTypes() {
    Engine::TypeRegistry::Register<ZuObjectPoolManager>("ZuObjectPoolManager");
    Engine::TypeRegistry::Register<ZuObjectPoolItem>("ZuObjectPoolItem");
    Engine::TypeRegistry::Register<ZuLayer>("ZuLayer");
    Engine::TypeRegistry::Register<ZuLayerChildOrder>("ZuLayerChildOrder");
    Engine::TypeRegistry::Register<ZuLayerController>("ZuLayerController");
    Engine::TypeRegistry::Register<ZuDragLayerEvent>("ZuDragLayerEvent");
    Engine::TypeRegistry::Register<LPopup>("LPopup");
    Engine::TypeRegistry::Register<ZuLoading>("ZuLoading");
    Engine::TypeRegistry::Register<ZuNotifyController>("ZuNotifyController");
    Engine::TypeRegistry::Register<ZuNotifyItem>("ZuNotifyItem");
    Engine::TypeRegistry::Register<ZuNotifyMessage>("ZuNotifyMessage");
    Engine::TypeRegistry::Register<ZuTextRun>("ZuTextRun");
    ZuTextRun::RegisterMethods();
    Engine::TypeRegistry::Register<ZuCountDownLite>("ZuCountDownLite");
    Engine::TypeRegistry::Register<ZuCountUpLite>("ZuCountUpLite");
    Engine::TypeRegistry::Register<ZuClockItem>("ZuClockItem");
    Engine::TypeRegistry::Register<ZuCountDown>("ZuCountDown");
    Engine::TypeRegistry::Register<ZuClock>("ZuClock");
    Engine::TypeRegistry::Register<ZuCameraShake>("ZuCameraShake");
    ZuLayer::RegisterMethods();
    ZuClockItem::RegisterMethods();
}

} // namespace ZuSdk
