#include "apps/dino/bot/ArenaStart.h"

#include "game/data/AssetStaticController.h"
#include "game/data/DatabaseController.h"
#include "game/play/GamePlayController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Instantiate.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Template.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "sdk/KelvoAdsSdk.h"
#include "sdk/KelvoConfig.h"
#include "sdk/KelvoSdk.h"
#include "sdk/RemoteConfig.h"

namespace Dino {

namespace {
// Frames after the arena was measured: the controller opens its layers one frame end later.
constexpr int kSettleFrames = 3;

void InstantiatePersistent(const char* path) {
    const auto prefab = Engine::Resources::Load<Engine::Template>(path);
    if (!prefab) {
        Engine::Log::Error(std::string("start-game: no template ") + path + "; the arena runs without it");
        return;
    }
    if (Engine::GameObject* go = Engine::Instantiate(*prefab)) Engine::DontDestroyOnLoad(go);
}
} // namespace

void ArenaStart::StartServices() {
    // What the start scene leaves behind for the arena: the save store and the static assets.
    if (!DatabaseController::Instance()) InstantiatePersistent("Data/DatabaseController");
    if (!AssetStaticController::Instance()) InstantiatePersistent("Data/AssetStaticController");
    if (Kelvo::KelvoSdk::isInitialized) return; // the splash ran: the SDK is up
    // Inside the loaded scene: the facade puts its app-open helper there.
    Kelvo::KelvoConfig::Init();
    Kelvo::KelvoAdsSdk::InitAds();
    if (remote_.empty()) return;
    Kelvo::TextPairs pairs;
    for (const auto& [key, value] : remote_) pairs[key] = value; // a later key wins, as on the command line
    Kelvo::RemoteConfig config = Kelvo::RemoteConfig::FromPairs(pairs);
    config.DecodeData();
    Kelvo::RemoteConfig::CONFIG = std::move(config);
}

void ArenaStart::ReplayAfterTheEnd() {
    GamePlayController* controller = GamePlayController::Instance();
    if (!replay_ || !controller || GamePlayController::isPlaying || GamePlayController::PauseCount() > 0) {
        endedFor_ = 0;
        return;
    }
    if ((endedFor_ += Engine::Time::unscaledDeltaTime()) < kReplaySeconds) return;
    endedFor_ = 0;
    Engine::Log::Info("start-game: the game ended; StartGame(1)");
    controller->StartGame(1);
}

bool ArenaStart::Tick() {
    if (started_) {
        ReplayAfterTheEnd();
        return true;
    }
    if (!error_.empty()) return false;
    waited_ += Engine::Time::unscaledDeltaTime();
    GamePlayController* controller = GamePlayController::Instance();
    if (controller && !adsStarted_) {
        StartServices();
        adsStarted_ = true;
    }
    if (controller && !controller->goSpwamCache.empty()) ++readyFrames_;
    if (readyFrames_ < kSettleFrames) {
        if (waited_ > kTimeout) {
            error_ = controller ? "the arena's start-up did not finish within 20 s (no spawn points measured)"
                                : "no GamePlayController in the scene after 20 s";
            return false;
        }
        return true;
    }
    Engine::Log::Info("start-game: PrepareGame, then StartGame(" + std::to_string(level_) + ")");
    controller->PrepareGame(false);
    controller->StartGame(level_);
    started_ = true;
    return true;
}

} // namespace Dino
