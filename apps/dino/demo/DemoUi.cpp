/*
 * Holds what the demo layers share: the name of the layer to open first, the registration of their
 * component types, and shortcuts to the layer and audio controllers. The name has to be set before
 * the menu first loads, since the menu reads it then. The shortcuts look up their controller on
 * each call and put up with a scene that has none.
 */
#include "apps/dino/demo/DemoUi.h"

#include "apps/dino/demo/LDemoMenu.h"
#include "apps/dino/demo/LDemoPanel.h"
#include "apps/dino/demo/LDemoHelpers.h"
#include "apps/dino/demo/LDemoPopup.h"
#include "apps/dino/demo/LDemoServices.h"
#include "apps/dino/demo/UILDemoServicesDevices.h"
#include "apps/dino/demo/LDemoSlides.h"
#include "apps/dino/demo/LDemoWindow.h"
#include "framework/audio/ZuAudioController.h"
#include "framework/ui/ZuLayerController.h"
#include "platform/engine/Log.h"
#include "platform/engine/TypeRegistry.h"

namespace Dino {

namespace {
// One string behind both the setter and the getter, made on first use and empty until set.
std::string& FirstLayer() {
    static std::string name;
    return name;
}
} // namespace

void SetDemoFirstLayer(std::string name) { FirstLayer() = std::move(name); }
const std::string& DemoFirstLayer() { return FirstLayer(); }

void RegisterDemoUiTypes() {
    Engine::TypeRegistry::Register<LDemoMenu>("LDemoMenu");
    Engine::TypeRegistry::Register<LDemoPanel>("LDemoPanel");
    Engine::TypeRegistry::Register<LDemoPopup>("LDemoPopup");
    Engine::TypeRegistry::Register<LDemoSlides>("LDemoSlides");
    Engine::TypeRegistry::Register<LDemoHelpers>("LDemoHelpers");
    Engine::TypeRegistry::Register<LDemoWindow>("LDemoWindow");
    Engine::TypeRegistry::Register<LDemoServices>("LDemoServices");
    Engine::TypeRegistry::Register<UILDemoServicesDevices>("UILDemoServicesDevices");
}

ZuSdk::ZuLayer* OpenDemoLayer(const std::string& name) {
    ZuSdk::ZuLayerController* controller = ZuSdk::ZuLayerController::Instance();
    ZuSdk::ZuLayer* layer = controller ? controller->ShowLayer(name) : nullptr;
    // Reached both without a controller and when the controller returns no layer, so a button can
    // ignore the result.
    if (!layer) Engine::Log::Warning("Layer " + name + " is not available; the button does nothing");
    return layer;
}

void PlayDemoClick() {
    if (ZuSdk::ZuAudioController* audio = ZuSdk::ZuAudioController::Instance()) audio->PlaySound("sfx_buttonclick");
}

void PlayDemoMusic(const std::string& name) {
    if (ZuSdk::ZuAudioController* audio = ZuSdk::ZuAudioController::Instance()) audio->PlayMusic(name);
}

} // namespace Dino
