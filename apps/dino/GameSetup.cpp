/*
 * Connects the engine, the framework, the SDK and the game's own code for one process.
 * RegisterAllTypes comes first, then StartServices starts audio and the SDK, creates the audio and
 * toast controllers and installs the hooks through which lower layers call back. StopServices
 * takes the hooks out again and shuts audio down last. The two dump functions only register
 * callbacks, which read the live state whenever a dump is made.
 */
#include "apps/dino/GameSetup.h"

#include "apps/dino/demo/DemoUi.h"
#include "apps/dino/StartFlow.h"
#include "framework/app/FrameworkAppTypes.h"
#include "framework/audio/FrameworkAudioTypes.h"
#include "framework/audio/ZuAudioController.h"
#include "framework/packages/FrameworkPackageTypes.h"
#include "framework/services/FileHelper.h"
#include "framework/services/ZuCommon.h"
#include "framework/ui/FrameworkUiTypes.h"
#include "framework/ui/ZuBannerSlide.h"
#include "framework/ui/ZuNotifyController.h"
#include "game/data/DatabaseController.h"
#include "game/data/GameDataTypes.h"
#include "game/play/GamePlayTypes.h"
#include "game/screens/GameScreenTypes.h"
#include "platform/anim/AnimTypes.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/AudioTypes.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Instantiate.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Template.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/physics/Collider.h"
#include "platform/render/RenderTypes.h"
#include "platform/ui/UiTypes.h"
#include "sdk/KelvoAdsSdk.h"
#include "sdk/SdkSetup.h"

namespace Dino {
namespace {

// The audio controller lives for the whole process (it marks itself to survive scene loads),
// so it is made before the first scene rather than in one.
void CreateAudioController() {
    // The template carries the controller with its clip list. If it cannot be loaded, a bare
    // controller is made below, so code that asks for the instance still finds one.
    if (const auto prefab = Engine::Resources::Load<Engine::Template>(kAudioControllerTemplate)) {
        Engine::Instantiate(*prefab);
        return;
    }
    Engine::Log::Error(std::string("No audio controller template ") + kAudioControllerTemplate +
                       "; sounds play by name without the clip list");
    Engine::GameObject::Create("ZuAudioController")->AddComponent<ZuSdk::ZuAudioController>();
}

} // namespace

// Goes from the engine's types up through the framework and SDK to the game and the demo. A new
// group of components needs its call here, before anything instantiates a template that uses it.
void RegisterAllTypes() {
    Engine::RegisterPhysicsTypes();
    Engine::RegisterAnimTypes();
    Engine::RegisterAudioTypes();
    Engine::RegisterRenderTypes();
    Engine::RegisterUiTypes();
    ZuSdk::RegisterFrameworkUiTypes();
    ZuSdk::RegisterFrameworkAudioTypes();
    ZuSdk::RegisterFrameworkAppTypes();
    ZuSdk::RegisterFrameworkPackageTypes();
    Kelvo::RegisterSdkTypes();
    RegisterGameDataTypes();
    RegisterGamePlayTypes();
    RegisterGameScreenTypes();
    RegisterDemoUiTypes();
}

// Can be called again: an existing controller is kept, and the handler is just set anew.
void InstallToastManager() {
    if (!ZuSdk::ZuNotifyController::Instance()) {
        if (auto tmpl = Engine::Resources::Load<Engine::Template>(std::string(kToastManagerTemplate)))
            Engine::Instantiate(*tmpl);
        else
            Engine::Log::Warning("No toast manager template; messages to the player go to the log only");
    }
    // Looks the controller up for each message instead of capturing it, so the handler holds no
    // pointer to an object that may be gone. With no controller the message goes to the log.
    ZuSdk::FileHelper::SetNotifyHandler([](std::string_view text) {
        if (ZuSdk::ZuNotifyController* toasts = ZuSdk::ZuNotifyController::Instance())
            toasts->AddNotify(text, ZuSdk::TypeNotify::Error);
        else
            Engine::Log::Error(text);
    });
}

void StartServices(const AppOptions& options) {
    // A headless run uses the silent backend, so it needs no sound device.
    Engine::AudioSystem::Start(options.headless ? Engine::AudioBackendKind::Silent : Engine::AudioBackendKind::Auto);
    Kelvo::SdkStartOptions sdk;
    // Assigning by key lets the later of two equal keys win: "--config a=1 --config a=2" leaves 2.
    for (const auto& [key, value] : options.configValues) sdk.configOverrides[key] = value;
    for (const auto& [key, value] : options.remoteValues) sdk.remoteOverrides[key] = value;
    Kelvo::InstallSdk(sdk);
    // Writes unsaved progress to the store before an ad takes over. The store is looked up at the
    // time of the call, as there may be none yet.
    Kelvo::KelvoAdsSdk::s_beforeShow = [] {
        if (Dino::DatabaseController* store = Dino::DatabaseController::Instance()) store->SaveIfDirty();
    };
    // Follows AudioSystem::Start, so the controller is created with the audio backend already
    // running.
    CreateAudioController();
    InstallToastManager();
    // Banners not yet stored are fetched from the web (a demo may install its own fetcher).
    ZuSdk::ZuBannerSlide::SetImageFetcher(ZuSdk::ZuCommon::DownloadImageBytes);
}

// Clears the hooks first, so nothing calls into game code while the state behind it is being
// reset. GameApp::Run calls this while the runtime still exists.
void StopServices() {
    Kelvo::KelvoAdsSdk::s_beforeShow = nullptr;
    ZuSdk::FileHelper::SetNotifyHandler({});
    ZuSdk::ZuBannerSlide::SetImageFetcher({});
    ZuSdk::ResetFrameworkAppState();
    StartFlow::Reset();
    Engine::AudioSystem::Shutdown();
}

// The section's callback runs at each dump, not here, so registering it before any controller
// exists is fine.
void AddAudioDumpSection(StateDump& dump) {
    dump.AddSection("audio", [] {
        using ZuSdk::ZuAudioController;
        nlohmann::ordered_json j = {{"soundOn", ZuAudioController::isSoundOn},
                                    {"musicOn", ZuAudioController::isMusicOn},
                                    {"soundVolume", ZuAudioController::soundVolume},
                                    {"musicVolume", ZuAudioController::musicVolume}};
        ZuAudioController* audio = ZuAudioController::Instance();
        // The switches and volumes are static and can be reported without a controller; "music"
        // and "sounds" are then left out altogether.
        if (!audio) return j;
        const auto nameOf = [](const Engine::AudioClipRef& clip) {
            // A missing clip becomes JSON null, so the key is still present for whoever reads the
            // dump.
            return clip ? nlohmann::ordered_json(clip->name()) : nlohmann::ordered_json();
        };
        if (Engine::AudioSource* music = audio->musicSource.Get())
            j["music"] = {{"clip", nameOf(music->clip())},
                          {"playing", music->isPlaying()},
                          {"volume", music->volume()},
                          {"switchingTo", nameOf(audio->PendingMusic())},
                          {"last", nameOf(audio->lastMusicClip)}};
        nlohmann::ordered_json sounds = nlohmann::ordered_json::array();
        // Lists only pool slots that are both in use and playing: with three slots of which one
        // plays, the array has one name. Two items playing the same clip give that name twice.
        if (ZuSdk::ZuObjectPoolManager* pool = audio->poolZuAudioItem.Get())
            for (const auto& entry : pool->pool)
                if (ZuSdk::ZuObjectPoolItem* slot = entry.Get(); slot && slot->isUsing)
                    if (auto* item = slot->GetComponent<ZuSdk::ZuAudioItem>(); item && item->isPlay)
                        sounds.push_back(nameOf(item->clip()));
        j["sounds"] = std::move(sounds);
        return j;
    });
}

void AddSaveDumpSection(StateDump& dump) {
    dump.AddSection("save", [] {
        // Shows the user data held in memory, which may be ahead of the save file, and null until
        // there is any.
        return DatabaseController::_user ? Engine::ToJsonValue(*DatabaseController::_user) : nlohmann::ordered_json();
    });
}

} // namespace Dino
