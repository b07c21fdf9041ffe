/*
 * Starts one game from a per-frame Tick. Once a GamePlayController exists, its services are
 * brought up a single time, and the frames in which its spawn list is filled are counted. After
 * kSettleFrames of those the game starts, through the menu when layers and the menu template
 * exist, otherwise by direct calls on the controller. A wait that runs out sets error_, and from
 * then on Tick returns false without doing anything.
 */
#include "apps/dino/bot/ArenaStart.h"

#include "game/data/AssetStaticController.h"
#include "game/data/DatabaseController.h"
#include "framework/ui/ZuLayerController.h"
#include "game/play/GamePlayController.h"
#include "game/screens/LLuckySpin.h"
#include "game/screens/LMainMenu.h"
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
constexpr const char* kMenuTemplate = "UI/Layers/LMainMenu";

void InstantiatePersistent(const char* path) {
    const auto prefab = Engine::Resources::Load<Engine::Template>(path);
    if (!prefab) {
        Engine::Log::Error(std::string("start-game: no template ") + path + "; the arena runs without it");
        return;
    }
    // The instance has to outlive the scene it was created in, since it stands in for objects that
    // a start scene would have carried over.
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
    // The values are decoded in a local object and then moved into CONFIG, so the shared
    // configuration is replaced in one step by a finished one. With no values given, the return
    // above leaves CONFIG as it was.
    Kelvo::RemoteConfig config = Kelvo::RemoteConfig::FromPairs(pairs);
    config.DecodeData();
    Kelvo::RemoteConfig::CONFIG = std::move(config);
}

bool ArenaStart::StartFromMenu() {
    ZuSdk::ZuLayerController* layers = ZuSdk::ZuLayerController::Instance();
    LMainMenu* menu = layers ? layers->GetLayer<LMainMenu>() : nullptr;
    // Returns before anything is pressed, so Tick can simply ask again next frame until the
    // opening animation is done.
    if (!menu || !menu->isLayerAnimOpenDone) return false;
    Engine::Log::Info("start-game: the menu's start, the spin closed, StartGame(" + std::to_string(level_) + ")");
    menu->BtStartClickListener();
    if (LLuckySpin* spin = layers->GetLayer<LLuckySpin>()) spin->Close();
    if (GamePlayController* controller = GamePlayController::Instance()) controller->StartGame(level_);
    return true;
}

bool ArenaStart::Tick() {
    if (started_) return true;
    if (!error_.empty()) return false;
    // Unscaled time keeps the timeout running even at time scale 0. Both waits share this clock:
    // if the arena is ready after 15 s, the menu has 5 s left.
    waited_ += Engine::Time::unscaledDeltaTime();
    GamePlayController* controller = GamePlayController::Instance();
    if (controller && !adsStarted_) {
        StartServices();
        adsStarted_ = true;
    }
    // A filled goSpwamCache is the sign that the arena was measured. The first two such ticks
    // return below, and the third goes on to start the game.
    if (controller && !controller->goSpwamCache.empty()) ++readyFrames_;
    if (readyFrames_ < kSettleFrames) {
        if (waited_ > kTimeout) {
            error_ = controller ? "the arena's start-up did not finish within 20 s (no spawn points measured)"
                                : "no GamePlayController in the scene after 20 s";
            return false;
        }
        return true;
    }
    const bool menuExpected =
        ZuSdk::ZuLayerController::Instance() && Engine::Resources::Locate(kMenuTemplate, {".json"}).has_value();
    if (menuExpected) {
        if (StartFromMenu()) {
            started_ = true;
        } else if (waited_ > kTimeout) {
            error_ = "the main menu did not open within 20 s";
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
