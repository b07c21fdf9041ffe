#include "apps/dino/GameSetup.h"

#include "apps/dino/demo/DemoUi.h"
#include "framework/ui/FrameworkUiTypes.h"
#include "game/data/DatabaseController.h"
#include "game/data/GameDataTypes.h"
#include "game/play/GamePlayTypes.h"
#include "game/screens/GameScreenTypes.h"
#include "platform/anim/AnimTypes.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/AudioTypes.h"
#include "platform/physics/Collider.h"
#include "platform/render/RenderTypes.h"
#include "platform/ui/UiTypes.h"
#include "sdk/SdkSetup.h"

namespace Dino {

void RegisterAllTypes() {
    Engine::RegisterPhysicsTypes();
    Engine::RegisterAnimTypes();
    Engine::RegisterAudioTypes();
    Engine::RegisterRenderTypes();
    Engine::RegisterUiTypes();
    ZuSdk::RegisterFrameworkUiTypes();
    Kelvo::RegisterSdkTypes();
    RegisterGameDataTypes();
    RegisterGamePlayTypes();
    RegisterGameScreenTypes();
    RegisterDemoUiTypes();
}

void StartServices(const AppOptions& options) {
    Engine::AudioSystem::Start(options.headless ? Engine::AudioBackendKind::Silent : Engine::AudioBackendKind::Auto);
    Kelvo::SdkStartOptions sdk;
    for (const auto& [key, value] : options.configValues) sdk.configOverrides[key] = value;
    for (const auto& [key, value] : options.remoteValues) sdk.remoteOverrides[key] = value;
    Kelvo::InstallSdk(sdk);
}

void StopServices() { Engine::AudioSystem::Shutdown(); }

void AddSaveDumpSection(StateDump& dump) {
    dump.AddSection("save", [] {
        return DatabaseController::_user ? Engine::ToJsonValue(*DatabaseController::_user) : nlohmann::ordered_json();
    });
}

} // namespace Dino
