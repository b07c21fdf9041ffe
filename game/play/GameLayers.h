#pragma once
// Opening screens from game play. The screens live above game play (game/screens), and some
// are built later than the arena, so a layer that cannot be shown, or is not of the expected
// kind, is logged and answered with nullptr: the caller goes on without it.

#include "framework/ui/ZuLayer.h"
#include "framework/ui/ZuLayerController.h"
#include "platform/engine/Log.h"

#include <string>
#include <string_view>

namespace Dino {

// Shows the layer `layerName`; nullptr (logged) when there is no layer controller or template.
inline ZuSdk::ZuLayer* ShowGameLayer(std::string_view layerName) {
    const std::string name(layerName);
    ZuSdk::ZuLayerController* controller = ZuSdk::ZuLayerController::Instance();
    if (!controller) {
        Engine::Log::Warning("game play: no layer controller, cannot show " + name);
        return nullptr;
    }
    ZuSdk::ZuLayer* layer = controller->ShowLayer(name);
    if (!layer) Engine::Log::Warning("game play: layer " + name + " is not available");
    return layer;
}

// Shows the layer `name` and answers its interface T; nullptr (logged) when the layer is
// missing or does not offer T.
template <class T>
T* ShowGameLayerAs(std::string_view name) {
    ZuSdk::ZuLayer* layer = ShowGameLayer(name);
    if (!layer) return nullptr;
    T* view = dynamic_cast<T*>(layer);
    if (!view) Engine::Log::Warning("game play: layer " + std::string(name) + " does not offer the expected interface");
    return view;
}

// The shown layer offering T, or nullptr.
template <class T>
T* FindGameLayer() {
    ZuSdk::ZuLayerController* controller = ZuSdk::ZuLayerController::Instance();
    return controller ? controller->GetLayer<T>() : nullptr;
}

} // namespace Dino
