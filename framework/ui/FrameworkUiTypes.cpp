/*
 * Enters the framework's UI components in the engine's type registry, each under a string equal to
 * its class name, so that they can be found by name. Three classes also register methods, and the
 * Lua asset types are handed to a function of their own. The last step connects the platform's
 * safe area panels to ZuSafeArea through two callbacks. The work is one straight run without
 * conditions, and it keeps no state of its own.
 */
#include "framework/ui/FrameworkUiTypes.h"

#include "framework/ui/IZuSlideItem.h"
#include "framework/ui/LPopup.h"
#include "framework/ui/ZuAlwayChildOrder.h"
#include "framework/ui/ZuAutoAction.h"
#include "framework/ui/ZuAutoEnableOrDisableCallback.h"
#include "framework/ui/ZuAutoHide.h"
#include "framework/ui/ZuAutoHideObject.h"
#include "framework/ui/ZuAutoHideScrollBar.h"
#include "framework/ui/ZuAutoRotate.h"
#include "framework/ui/ZuAutoScale.h"
#include "framework/ui/ZuBannerSlide.h"
#include "framework/ui/ZuBoxColliderSizeFollow.h"
#include "framework/ui/ZuButton.h"
#include "framework/ui/ZuButtonSlide.h"
#include "framework/ui/ZuCameraShake.h"
#include "framework/ui/ZuClock.h"
#include "framework/ui/ZuClockItem.h"
#include "framework/ui/ZuCountDown.h"
#include "framework/ui/ZuCountDownLite.h"
#include "framework/ui/ZuCountUpLite.h"
#include "framework/ui/ZuDragLayerEvent.h"
#include "framework/ui/ZuFollowOffset.h"
#include "framework/ui/ZuFollowOrder.h"
#include "framework/ui/ZuGradient.h"
#include "framework/ui/ZuHandAction.h"
#include "framework/ui/ZuLayer.h"
#include "framework/ui/ZuLayerChildOrder.h"
#include "framework/ui/ZuLayerController.h"
#include "framework/ui/ZuLoading.h"
#include "framework/ui/ZuLuaAsset.h"
#include "framework/ui/ZuNotifyController.h"
#include "framework/ui/ZuNotifyItem.h"
#include "framework/ui/ZuNotifyMessage.h"
#include "framework/ui/ZuObjectPoolItem.h"
#include "framework/ui/ZuObjectPoolManager.h"
#include "framework/ui/ZuProgressBar.h"
#include "framework/ui/ZuShellComponents.h"
#include "framework/ui/ZuSizeFollow.h"
#include "framework/ui/ZuSlider.h"
#include "framework/ui/ZuTextRun.h"
#include "framework/ui/ZuWifi.h"
#include "framework/ui/ZuWindowBorderless.h"
#include "framework/ui/ZuWindowHideToolbar.h"
#include "framework/ui/ZuWindowMove.h"
#include "framework/services/ZuSafeArea.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/ui/SafeAreaPanel.h"

namespace ZuSdk {

// A new UI component needs its include above and a Register line here. The groups are there for
// the reader; what matters is that a class is registered under the right name.
void RegisterFrameworkUiTypes() {
    // The compiler does not compare the string with the template argument, so a mistyped name
    // still builds and the type is then registered under that wrong name.
    Engine::TypeRegistry::Register<ZuObjectPoolManager>("ZuObjectPoolManager");
    Engine::TypeRegistry::Register<ZuObjectPoolItem>("ZuObjectPoolItem");
    Engine::TypeRegistry::Register<ZuLayer>("ZuLayer");
    Engine::TypeRegistry::Register<ZuLayerChildOrder>("ZuLayerChildOrder");
    Engine::TypeRegistry::Register<ZuLayerController>("ZuLayerController");
    Engine::TypeRegistry::Register<ZuDragLayerEvent>("ZuDragLayerEvent");
    // This names the component type. LPopup.cpp uses the same text separately as the name of the
    // layer to open, so changing one does not change the other.
    Engine::TypeRegistry::Register<LPopup>("LPopup");
    Engine::TypeRegistry::Register<ZuLoading>("ZuLoading");
    Engine::TypeRegistry::Register<ZuNotifyController>("ZuNotifyController");
    Engine::TypeRegistry::Register<ZuNotifyItem>("ZuNotifyItem");
    Engine::TypeRegistry::Register<ZuNotifyMessage>("ZuNotifyMessage");
    Engine::TypeRegistry::Register<ZuTextRun>("ZuTextRun");
    // Register covers the type, while methods called by clip events need this extra call. It
    // follows the Register line of its own class, as the two RegisterMethods calls below do; keep
    // that order when adding another.
    ZuTextRun::RegisterMethods();
    // ZuAutoAction, registered further down, refers to this type in its zuCountDown field.
    Engine::TypeRegistry::Register<ZuCountDownLite>("ZuCountDownLite");
    Engine::TypeRegistry::Register<ZuCountUpLite>("ZuCountUpLite");
    Engine::TypeRegistry::Register<ZuClockItem>("ZuClockItem");
    Engine::TypeRegistry::Register<ZuCountDown>("ZuCountDown");
    Engine::TypeRegistry::Register<ZuClock>("ZuClock");
    Engine::TypeRegistry::Register<ZuCameraShake>("ZuCameraShake");
    ZuLayer::RegisterMethods();
    ZuClockItem::RegisterMethods();
    // Slides, tabs and the progress bar.
    Engine::TypeRegistry::Register<ZuHandAction>("ZuHandAction");
    Engine::TypeRegistry::Register<ZuBannerSlide>("ZuBannerSlide");
    // A class derived from this base is a type of its own and needs its own Register line.
    Engine::TypeRegistry::Register<IZuSlideItem>("IZuSlideItem");
    Engine::TypeRegistry::Register<ZuSlider>("ZuSlider");
    Engine::TypeRegistry::Register<ZuButton>("ZuButton");
    Engine::TypeRegistry::Register<ZuButtonSlide>("ZuButtonSlide");
    Engine::TypeRegistry::Register<ZuProgressBar>("ZuProgressBar");
    // Layout and behaviour helpers.
    Engine::TypeRegistry::Register<ZuAlwayChildOrder>("ZuAlwayChildOrder");
    Engine::TypeRegistry::Register<ZuFollowOrder>("ZuFollowOrder");
    // Its Reflect leaves out actionCallback, so listeners for that event are added in code, while
    // btAction and zuCountDown are reflected.
    Engine::TypeRegistry::Register<ZuAutoAction>("ZuAutoAction");
    // Its Reflect lists no fields, so both of its events get their listeners from code.
    Engine::TypeRegistry::Register<ZuAutoEnableOrDisableCallback>("ZuAutoEnableOrDisableCallback");
    // Easily mixed up with the next entry: ZuAutoHide can fade a canvas group and can wait for a
    // StartHide call, while ZuAutoHideObject starts whenever it is enabled and does not fade.
    Engine::TypeRegistry::Register<ZuAutoHide>("ZuAutoHide");
    Engine::TypeRegistry::Register<ZuAutoHideObject>("ZuAutoHideObject");
    Engine::TypeRegistry::Register<ZuAutoHideScrollBar>("ZuAutoHideScrollBar");
    Engine::TypeRegistry::Register<ZuAutoRotate>("ZuAutoRotate");
    Engine::TypeRegistry::Register<ZuAutoScale>("ZuAutoScale");
    Engine::TypeRegistry::Register<ZuSizeFollow>("ZuSizeFollow");
    Engine::TypeRegistry::Register<ZuBoxColliderSizeFollow>("ZuBoxColliderSizeFollow");
    Engine::TypeRegistry::Register<ZuGradient>("ZuGradient");
    Engine::TypeRegistry::Register<ZuFollowOffset>("ZuFollowOffset");
    Engine::TypeRegistry::Register<ZuWifi>("ZuWifi");
    // Shells kept for scene compatibility.
    Engine::TypeRegistry::Register<ZuInputfield>("ZuInputfield");
    Engine::TypeRegistry::Register<ZuLineRenderer>("ZuLineRenderer");
    Engine::TypeRegistry::Register<ZuWebGLKeyboardController>("ZuWebGLKeyboardController");
    Engine::TypeRegistry::Register<ZuWebGLKeyboardItem>("ZuWebGLKeyboardItem");
    Engine::TypeRegistry::Register<ZuButtonKeyboard>("ZuButtonKeyboard");
    Engine::TypeRegistry::Register<ZuButtonKeyboardManager>("ZuButtonKeyboardManager");
    Lua::RegisterLuaAssetTypes();
    // Desktop window helpers.
    Engine::TypeRegistry::Register<ZuWindowBorderless>("ZuWindowBorderless");
    Engine::TypeRegistry::Register<ZuWindowMove>("ZuWindowMove");
    Engine::TypeRegistry::Register<ZuWindowHideToolbar>("ZuWindowHideToolbar");
    // The callbacks let a panel reach ZuSafeArea without the platform code depending on the
    // framework. The adding one comes first and the removing one second; both take the same
    // parameter, so a swap would not stand out.
    Engine::SafeAreaPanel::SetRegistry([](Engine::Component* panel) { ZuSafeArea::AddArea(panel); },
                                       [](Engine::Component* panel) { ZuSafeArea::RemoveArea(panel); });
}

} // namespace ZuSdk
