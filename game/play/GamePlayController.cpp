/*
 * Runs a round of play from set-up to results. Awake registers the instance and loads the tuning
 * data, and Start opens the menu through StartUp. PrepareGame opens the HUD, StartGame replaces
 * the game state, and from then on Update drives Tick, which advances the round's timers while
 * isPlaying is set. GameOver halts that for a revive offer and either resumes or goes on to
 * EndGame, which clears the arena, stores the kills and leads to the results or straight back to
 * PrepareGame. Contacts are queued by RecordContact and resolved after the fixed step.
 */
#include "game/play/GamePlayController.h"

#include "framework/app/ZuGameConfig.h"
#include "framework/app/ZuRateAppController.h"
#include "framework/ui/ZuCameraShake.h"
#include "game/data/DatabaseController.h"
#include "game/data/GameConfig.h"
#include "game/play/BonusItem.h"
#include "game/play/CanvasWating.h"
#include "game/play/DinoCircleFrenzyController.h"
#include "game/play/DinoController.h"
#include "game/play/DinoEnemy.h"
#include "game/play/DinoMax1.h"
#include "game/play/DinoMe.h"
#include "game/play/FrenzyKind.h"
#include "game/play/GameAudio.h"
#include "game/play/GameLayers.h"
#include "game/play/GameNames.h"
#include "game/play/MeteoFrenzyController.h"
#include "game/play/UIAttackPad.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Random.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/tween/Tween.h"
#include "sdk/KelvoAdsSdk.h"
#include "sdk/KelvoSdk.h"
#include "sdk/RemoteConfig.h"

namespace Dino {

Engine::RuntimeLocal<bool> GamePlayController::isPlaying{false};
Engine::RuntimeLocal<int> GamePlayController::pauseCount_{0};

namespace {
// The shortest absence that opens the offline reward: 3600 s opens it, 3599 s does not.
constexpr double kOfflineRewardSeconds = 3600;
} // namespace

// Gives nullptr when no HUD layer is open, so callers test the result at each use.
GamePlayHud* GamePlayController::Hud() const { return dynamic_cast<GamePlayHud*>(uiGamePlay.Get()); }

DinoController* GamePlayController::Models() const { return _dinoControl.Get(); }

void GamePlayController::ShakeCamera() {
    if (_cameraShake) _cameraShake->ShakeCamera();
}

void GamePlayController::LinkArenaObjects() {
    const Engine::Ref<Arena> self(this);
    if (_dinoMe) _dinoMe->SetArena(self);
    if (_control) _control->SetArena(self);
    if (_dinoMaxFrenzyControl) _dinoMaxFrenzyControl->SetArena(self);
    if (_dinoCircleControl) _dinoCircleControl->SetArena(self);
    if (_meteoControl) _meteoControl->SetArena(self);
    for (auto& item : bonusItems)
        if (item) item->SetArena(self);
}

// Only queues the pair, as weakly as Ref allows: either side may be gone by the time
// ResolveContacts reads it.
void GamePlayController::RecordContact(Engine::Behaviour& receiver, Engine::Collider& other) {
    contacts_.push_back({Engine::Ref<Engine::Behaviour>(&receiver), Engine::Ref<Engine::Collider>(&other)});
}

void GamePlayController::ResolveContacts() {
    if (contacts_.empty()) return;
    // A consequence may record more contacts (none do today); they wait for the next call.
    resolving_.swap(contacts_);
    for (const PendingContact& contact : resolving_) {
        Engine::Behaviour* receiver = contact.receiver.Get();
        Engine::Collider* other = contact.other.Get();
        // Checked here for each contact, not when it was recorded, because resolving an earlier
        // contact of the same batch may have destroyed or disabled either side.
        if (!receiver || !other || receiver->IsDestroyPending() || !receiver->isActiveAndEnabled() ||
            other->IsDestroyPending() || !other->isActiveAndEnabled())
            continue;
        if (auto* handler = dynamic_cast<ArenaContactReceiver*>(receiver)) handler->ResolveContact(*other);
    }
    // Must be empty before the next swap, or the old contacts would return to contacts_ and be
    // resolved again.
    resolving_.clear();
}

void GamePlayController::Awake() {
    // An instance that fails to register sets up nothing more. Start, Update and OnDestroy make
    // the matching test, so it cannot change isPlaying or remove the hook of the registered one.
    if (!RegisterInstance()) return;
    isPlaying = false;
    if (Engine::Runtime* runtime = Engine::Runtime::Current()) {
        // The physics world's hook must come first, so contacts are resolved after their step.
        runtime->Subsystem<Engine::PhysicsWorld>();
        Engine::Ref<GamePlayController> self(this);
        contactHook_ = runtime->AddPhaseHook(Engine::FramePhase::AfterFixedStep, [self] {
            if (GamePlayController* c = self.Get()) c->ResolveContacts();
        });
    }
    if (!_data) {
        // The asset is copied because StartGame writes the remote frenzy list into _data, and the
        // loaded asset should not change with it.
        if (auto loaded = Engine::Resources::Load<GamePlayData>(dataPath))
            _data = std::make_shared<GamePlayData>(*loaded);
        else {
            Engine::Log::Error("GamePlayController: no tuning asset at " + dataPath + "; using built-in defaults");
            _data = std::make_shared<GamePlayData>();
            _data->enemyIDs = {1};
            _data->frenzies = {FrenzyType::CRAZY_DINO};
        }
    }
}

void GamePlayController::Start() {
    if (!IsRegistered()) return;
    LinkArenaObjects();
    StartSequence(StartUp());
}

void GamePlayController::OnDestroy() {
    if (!UnregisterInstance()) return;
    isPlaying = false;
    // A hook id of 0 means that Awake added none.
    if (Engine::Runtime* runtime = Engine::Runtime::Current(); runtime && contactHook_ != 0)
        runtime->RemovePhaseHook(contactHook_);
    contactHook_ = 0;
}

// Spread over frames: the first wait lets the scene finish its frame, then the model pools are
// filled, and the layers open one frame later. _waiting is hidden only after the menu is up.
Engine::Sequence GamePlayController::StartUp() {
    co_await Engine::EndOfFrame{};
    LoadSpwamPosition();
    enemies.clear();
    if (_dinoControl) _dinoControl->InitModelPools(_data->enemyIDs);
    co_await Engine::EndOfFrame{};
    ShowGameLayer(Layers::MainMenu);
    ShowGameLayer(Layers::MoneyBar);
    if (const ZuSdk::ZuGameConfig* config = ZuSdk::ZuGameConfig::Instance(); config && config->isDeveloper)
        ShowGameLayer(Layers::Developer);
    if (_waiting) _waiting->Hide();
    if (DatabaseController* db = DatabaseController::Instance()) {
        const double seconds = db->GetOfflineSeconds();
        if (seconds >= kOfflineRewardSeconds)
            if (auto* offline = ShowGameLayerAs<OfflineRewardView>(Layers::OfflineReward))
                offline->Init(float(seconds));
    }
    Kelvo::KelvoAdsSdk::ShowBanner(Kelvo::AdsBannerPosition::Bottom);
    if (ZuSdk::ZuRateAppController* rate = ZuSdk::ZuRateAppController::Instance()) rate->StartWaitReviewInfo();
}

// Leaves the arena ready but idle. One environment is picked at random after all are switched off,
// and the player's dinosaur and the control stay hidden until StartGame. isPlaying is not touched.
void GamePlayController::PrepareGame(bool /*isTutorial*/) {
    for (auto& env : goEnvironments)
        if (env) env->SetActive(false);
    if (!goEnvironments.empty()) {
        auto& chosen = goEnvironments[size_t(Engine::Random::Range(0, int(goEnvironments.size())))];
        if (chosen) chosen->SetActive(true);
    }
    uiGamePlay = nullptr;
    if (ZuSdk::ZuLayer* layer = ShowGameLayer(Layers::GamePlay)) {
        // A layer without the HUD interface is not kept; uiGamePlay stays null and the round runs
        // without a HUD.
        if (dynamic_cast<GamePlayHud*>(layer))
            uiGamePlay = layer;
        else
            Engine::Log::Warning("game play: layer LGamePlay does not offer the HUD interface");
    }
    if (GamePlayHud* hud = Hud()) {
        hud->UpdateExp(0);
        hud->UpdateExpProgress(0);
        hud->UpdateLevel(1);
    }
    if (_dinoMe) _dinoMe->gameObject()->SetActive(false);
    if (_control) _control->gameObject()->SetActive(false);
    ShowGameLayer(Layers::LuckySpin);
}

GameState GamePlayController::FreshGame(int levelStart) const {
    GameState fresh;
    fresh.level = levelStart;
    fresh.expMax = _data->GetExpRequire(levelStart, levelStart);
    fresh.timeFreenzy.Start(_data->tFrenzy);
    fresh.adInGameTime.Start(Kelvo::RemoteConfig::CONFIG.timeShowInGame / 5);
    fresh.bonusTimeNext.Start(GameConfig::TIME_BONUS_MIN);
    // Integer division: 5 positions give index 2, and 4 also give 2.
    fresh.spwamMiddleIndex = int(goSpwamPos.size()) / 2;
    return fresh;
}

void GamePlayController::StartGame(int levelStart) {
    Kelvo::KelvoSdk::LogPlay(Kelvo::GameLoggerLevelPlayState::PLAY);
    PlayGameSound("sfx_dino");
    // A popup left open by the previous game must not keep this one paused.
    pauseCount_ = 0;
    Engine::Time::SetTimeScale(1);

    // Assigning a whole new state drops the last round's counters and timers together, so the
    // steps below must come after it or their changes to game would be lost.
    game = FreshGame(levelStart);
    LoadExpBonusAll();

    // Remote values arrive after the scene has loaded: the frenzy order is taken per game.
    _data->SetFrenzyList(Kelvo::RemoteConfig::CONFIG.frenzyList);
    FrenzyInit();

    if (GamePlayHud* hud = Hud()) {
        hud->UpdateExp(0);
        hud->UpdateExpProgress(0);
        hud->UpdateLevel(levelStart);
    }
    LinkArenaObjects();
    if (_dinoMe) _dinoMe->Init(levelStart);
    if (_control) _control->gameObject()->SetActive(true);
    // Set last, because Update starts ticking as soon as it is true and Tick relies on everything
    // above.
    isPlaying = true;
}

void GamePlayController::Update() {
    if (!isPlaying || !IsRegistered()) return;
    Tick(Engine::Time::deltaTime(), Engine::Time::unscaledDeltaTime());
}

// Steps 1 to 6 use dt, which stands still while PauseGame holds the time scale at 0; only step 7
// goes on during a pause.
void GamePlayController::Tick(float dt, float unscaledDt) {
    // 1. Regular spawn; a timer left overdue by a frenzy spawns at once when spawning resumes.
    if (!game.stopSpwam && game.timeSpwanNext.Elapse(dt)) {
        SpwamEnemy();
        game.timeSpwanNext.Start(_data->GetTimeSpwanNext(game.level));
    }
    // 2. Frenzy countdown: the warning once at 5 s, the frenzy at 0.
    if (game.timeFreenzy.Remaining() > 5) {
        if (game.timeFreenzy.TickTo(5, dt)) FrenzyWarning();
    } else if (game.timeFreenzy.Tick(dt)) {
        FrenzyStart();
    }
    // 3. Streak window.
    if (game.streakTimeCur.Running()) {
        const bool over = game.streakTimeCur.Tick(dt);
        GamePlayHud* hud = Hud();
        if (over) {
            // The best streak is saved before the count is cleared, as it could not be recovered
            // afterwards.
            game.streakCountMax = std::max(game.streakCountMax, game.streakCount);
            game.streakCount = 0;
            if (hud) {
                hud->StreakUpdate(0);
                hud->StreakHide(0);
                hud->StreakClear();
            }
        } else if (hud) {
            const float left = game.streakTimeCur.Remaining();
            // Both calls get fractions of time left. With streakTime 4 and streakTimeHide 1, half
            // a second left gives StreakUpdate 0.125 and StreakHide 0.5.
            hud->StreakUpdate(left / game.streakTime);
            if (left <= game.streakTimeHide) hud->StreakHide(left / game.streakTimeHide);
        }
    }
    // 4. Shield.
    if (game.immortalTime.Tick(dt) && _dinoMe) _dinoMe->SetImmortal(false);
    // 5. Next bonus pickup.
    if (game.bonusTimeNext.Tick(dt)) CreateBonus();
    // 6. Running timed bonus: the icon blinks in its last 2 seconds.
    if (game.bonusTimeCur.Remaining() > 2) {
        if (game.bonusTimeCur.TickTo(2, dt) && _dinoMe) _dinoMe->BonusPreHide();
        if (GamePlayHud* hud = Hud()) hud->BonusUpdate(game.bonusTimeCur.Remaining() / game.bonusTime);
    } else if (game.bonusTimeCur.Running()) {
        if (game.bonusTimeCur.Tick(dt)) {
            EndBonus();
            if (_dinoMe) _dinoMe->BonusHide();
        } else if (GamePlayHud* hud = Hud()) {
            hud->BonusUpdate(game.bonusTimeCur.Remaining() / game.bonusTime);
        }
    }
    // 7. In-game ad offer, on real time.
    game.adInGameTime.Tick(unscaledDt);
}

void GamePlayController::GameOver() {
    // Stops Tick but leaves `game` as it is, so a revive continues the same round with its level,
    // kills and timers. When the offer cannot be shown the round ends at once.
    isPlaying = false;
    auto* offer = ShowGameLayerAs<GameOverOffer>(Layers::GameOver);
    if (!offer) {
        EndGame();
        return;
    }
    // The player's answer may come after this controller is gone, so the callback holds a Ref and
    // does nothing then.
    Engine::Ref<GamePlayController> self(this);
    offer->Init(game.level, game.reviveCount, game.totalKill, [self](bool revive) {
        GamePlayController* c = self.Get();
        if (!c) return;
        if (!revive) {
            c->EndGame();
            return;
        }
        PlayGameSound("sfx_win");
        c->game.reviveCount += 1;
        if (c->_dinoMe) c->_dinoMe->Revive();
        c->PlayerImmortal(GameConfig::TIME_IMMORTAL_REVIVE);
        // Ticking resumes only once the player is revived and immortal.
        isPlaying = true;
    });
}

void GamePlayController::EndGame() {
    Kelvo::KelvoSdk::LogPlay(Kelvo::GameLoggerLevelPlayState::LOSE);
    isPlaying = false;
    if (_control) _control->gameObject()->SetActive(false);
    if (goGround) {
        // The tween is cancelled before the scale is reset; otherwise it could write its own scale
        // over the 1.
        Engine::Tween::Cancel(goGround->transform());
        goGround->transform()->SetLocalScale(glm::vec3(1.0f));
    }

    if (_dinoMe) _dinoMe->EndGame();
    FrenzyContext frenzies = Frenzies();
    // Ends each kind, not just the one in progress, so an End must cope with a frenzy that never
    // started.
    for (const FrenzyKind* kind : AllFrenzyKinds()) kind->End(frenzies);

    // EndGame(false) leaves the list alone, so walking a copy is not needed; clear after.
    for (size_t i = 0; i < enemies.size(); ++i)
        if (DinoEnemy* enemy = enemies[i].Get()) enemy->EndGame(false);
    enemies.clear();

    for (auto& item : bonusItems)
        if (item) item->Clear();
    if (fxDeadPool) fxDeadPool->GiveBackAll();
    if (expPool) expPool->GiveBackAll();
    game.levelPending = 0;
    game.breakthroughLayer = nullptr;

    // Comes before the early return below, so a round without kills is passed on too.
    if (DatabaseController* db = DatabaseController::Instance()) db->UpdateKill(game.totalKill, game.kills);

    // The old HUD is closed before PrepareGame can open the next one.
    if (ZuSdk::ZuLayer* hudLayer = uiGamePlay.Get()) hudLayer->Close();
    uiGamePlay = nullptr;

    // A round without kills skips both the rating popup and the results.
    if (game.totalKill <= 0) {
        PrepareGame(false);
        return;
    }
    // Counts a streak still open at the end, since Tick saves one only when its window runs out.
    game.streakCountMax = std::max(game.streakCountMax, game.streakCount);

    const bool rated = DatabaseController::_user && DatabaseController::_user->isShowRate;
    // Needs 11 kills or more, 10 are not enough. With no user loaded the popup counts as not yet
    // shown.
    if (game.totalKill > 10 && !rated) {
        if (auto* rate = ShowGameLayerAs<RatePopupView>(Layers::PopupRate)) {
            Engine::Ref<GamePlayController> self(this);
            // The results wait for this callback, which is why the function returns below. Storing
            // the flag and showing the interstitial do not need the controller; only the results
            // do. If the popup is unavailable, the results open directly.
            rate->SetDoneCallback([self] {
                if (DatabaseController* db = DatabaseController::Instance()) db->UpdateShowRate();
                Kelvo::KelvoAdsSdk::ShowInterstitial(std::string(Placements::RatePopupSend));
                if (GamePlayController* c = self.Get()) c->ShowGoodJob();
            });
            return;
        }
    }
    ShowGoodJob();
}

void GamePlayController::ShowGoodJob() {
    if (auto* results = ShowGameLayerAs<GoodJobView>(Layers::GoodJob)) {
        results->Init(game.level, game.streakCountMax);
        return;
    }
    // Without the results screen the next game is prepared at once, as its button would.
    PrepareGame(false);
}

void GamePlayController::PauseGame(bool /*showPopup*/) {
    // Pauses nest: with two popups open, closing one leaves the count at 1 and time stays stopped.
    ++pauseCount_;
    Engine::Time::SetTimeScale(0);
}

void GamePlayController::UnPauseGame() {
    // Stops at zero, because a popup opened before StartGame reset the count may still send its
    // UnPauseGame; a negative count would spoil the next pause.
    if (pauseCount_ > 0) --pauseCount_;
    if (pauseCount_ == 0) Engine::Time::SetTimeScale(1);
}

int GamePlayController::PauseCount() { return pauseCount_; }

void GamePlayController::FxDie(glm::vec3 position) { FxDie(position, glm::vec3(1.0f)); }

void GamePlayController::FxDie(glm::vec3 position, glm::vec3 scale) {
    if (!fxDeadPool) return;
    Engine::GameObject* fx = fxDeadPool->BorrowObject();
    if (!fx) return;
    // Placed and scaled before activation, so that whatever runs on enable finds the effect
    // already in position.
    fx->transform()->SetLocalPosition(position);
    fx->transform()->SetLocalScale(scale);
    fx->SetActive(true);
}

double GamePlayController::LifetimeKills() const {
    // Reads the stored total, which gains the current round's kills only through EndGame's
    // UpdateKill.
    return DatabaseController::_user ? DatabaseController::_user->totalKill : 0.0;
}

} // namespace Dino
