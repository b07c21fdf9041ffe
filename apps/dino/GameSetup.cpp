#include "apps/dino/GameSetup.h"

#include "apps/dino/demo/DemoUi.h"
#include "framework/services/FileHelper.h"
#include "framework/ui/FrameworkUiTypes.h"
#include "framework/ui/ZuNotifyController.h"
#include "game/data/DatabaseController.h"
#include "game/data/GameDataTypes.h"
#include "platform/anim/AnimTypes.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/AudioTypes.h"
#include "platform/engine/Instantiate.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Template.h"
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
    RegisterDemoUiTypes();
}

void InstallToastManager() {
    if (!ZuSdk::ZuNotifyController::Instance()) {
        if (auto tmpl = Engine::Resources::Load<Engine::Template>(std::string(kToastManagerTemplate)))
            Engine::Instantiate(*tmpl);
        else
            Engine::Log::Warning("No toast manager template; messages to the player go to the log only");
    }
    ZuSdk::FileHelper::SetNotifyHandler([](std::string_view text) {
        if (ZuSdk::ZuNotifyController* toasts = ZuSdk::ZuNotifyController::Instance())
            toasts->AddNotify(text, ZuSdk::TypeNotify::Error);
        else
            Engine::Log::Error(text);
    });
}

void StartServices(const AppOptions& options) {
    Engine::AudioSystem::Start(options.headless ? Engine::AudioBackendKind::Silent : Engine::AudioBackendKind::Auto);
    Kelvo::SdkStartOptions sdk;
    for (const auto& [key, value] : options.configValues) sdk.configOverrides[key] = value;
    for (const auto& [key, value] : options.remoteValues) sdk.remoteOverrides[key] = value;
    Kelvo::InstallSdk(sdk);
    InstallToastManager();
}

void StopServices() {
    ZuSdk::FileHelper::SetNotifyHandler({});
    Engine::AudioSystem::Shutdown();
}

void AddSaveDumpSection(StateDump& dump) {
    dump.AddSection("save", [] {
        return DatabaseController::_user ? Engine::ToJsonValue(*DatabaseController::_user) : nlohmann::ordered_json();
    });
}

} // namespace Dino
