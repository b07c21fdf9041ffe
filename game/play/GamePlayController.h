#pragma once
// GamePlayController: runs one game of the arena, from the menu through play to the results.
// It is the Arena every arena object reports to (Arena.h): the player dinosaur reports bites,
// hits and pickups, enemies report leaving, frenzies report their end; the controller decides
// what follows. It hands itself to each object it spawns or sets up, so arena objects never
// look it up. The screens call back with the player's choices. One per GamePlay scene (a
// second one destroys itself); it does not survive scene loads. Screens and the driver reach
// it through Instance(). See docs/gameplay.md.
//
// The operations are split by concern over several sources:
//   GamePlayController.cpp       start-up, prepare, start, the tick, death, revive, end, pause
//   GamePlayControllerLevel.cpp  EXP, levels, eating, streaks, kills, the in-game ad offer
//   GamePlayControllerSpawn.cpp  arena measurement and enemy spawning
//   GamePlayControllerBonus.cpp  bonus pickups, bonus effects, EXP drops and coins
//   GamePlayControllerFrenzy.cpp frenzy scheduling, warning and start, meteor kills
//
// Screens are reached through the interfaces of GamePlayScreens.h; a layer that cannot be
// shown (no template yet) is logged and the game goes on without it.

#include "framework/ui/ZuObjectPoolManager.h"
#include "game/data/BonusType.h"
#include "game/data/FrenzyType.h"
#include "game/data/GamePlayData.h"
#include "game/play/Arena.h"
#include "game/play/FrenzyKind.h"
#include "game/play/GamePlayScreens.h"
#include "game/play/GameState.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/RuntimeLocal.h"
#include "platform/engine/ServiceInstance.h"
#include "platform/engine/Sequence.h"

#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace ZuSdk {
class ZuCameraShake;
class ZuLayer;
} // namespace ZuSdk

namespace Dino {

class ArenaJuice;
class BonusItem;
class CameraController;
class CanvasWating;
class DinoCircleFrenzyController;
class DinoController;
class DinoEnemy;
class DinoMax1;
class DinoMe;
class ExpItem;
class MeteoFrenzyController;
class UIAttackPad;

class GamePlayController : public Arena, public Engine::ServiceInstance<GamePlayController> {
public:
    // --- scene references ---
    std::string dataPath = "Data/GamePlayData"; // the tuning asset, copied into _data at Awake
    std::shared_ptr<GamePlayData> _data;        // this game's copy (remote frenzyList applied)
    Engine::Ref<CameraController> _camera;
    Engine::Ref<ZuSdk::ZuCameraShake> _cameraShake;
    Engine::Ref<CanvasWating> _waiting;
    Engine::Ref<DinoController> _dinoControl;
    Engine::Ref<ZuSdk::ZuObjectPoolManager> _enemyPool;
    Engine::Ref<ZuSdk::ZuObjectPoolManager> _goldPool;
    Engine::Ref<UIAttackPad> _control;
    Engine::Ref<DinoMe> _dinoMe;
    Engine::Ref<DinoMax1> _dinoMaxFrenzyControl;
    Engine::Ref<DinoCircleFrenzyController> _dinoCircleControl;
    Engine::Ref<MeteoFrenzyController> _meteoControl;
    Engine::Ref<ArenaJuice> _juice; // popups and sounds of bites, gold, streaks, tier-ups
    Engine::Ref<Engine::GameObject> goGround;
    std::vector<Engine::Ref<Engine::GameObject>> goEnvironments;
    std::vector<Engine::Ref<Engine::GameObject>> goSpwamUIPos;    // screen markers, top to bottom
    std::vector<Engine::Ref<Engine::GameObject>> goSpwamPos;      // 2 × markers
    std::vector<Engine::Ref<Engine::GameObject>> goSpwamBonusPos; // bonus lanes
    Engine::Ref<Engine::GameObject> goUIBorderRightTop;
    Engine::Ref<Engine::GameObject> goUIBorderLeftBottom;
    Engine::Ref<Engine::GameObject> goUIBorderRightSafeTop;
    Engine::Ref<Engine::GameObject> goUIBorderLeftSafeBottom;
    Engine::Ref<ZuSdk::ZuObjectPoolManager> fxDeadPool;
    Engine::Ref<ZuSdk::ZuObjectPoolManager> expPool;
    std::vector<Engine::Ref<BonusItem>> bonusItems; // at least one per bonus kind
    std::vector<glm::vec3> dropPos;                 // filled by LoadSpwamPosition
    float dropEndPos = 0;

    // --- per-game state (written only by the controller; read by the HUD, tests and the bot) ---
    Engine::Ref<ZuSdk::ZuLayer> uiGamePlay;      // the HUD layer shown by PrepareGame; see Hud()
    GameState game;                              // this game's state; see GameState.h
    std::vector<Engine::Ref<DinoEnemy>> enemies; // live enemies, in spawn order

    // --- arena geometry (LoadSpwamPosition); x = min, y = max ---
    std::vector<glm::vec3> special5Pos;
    std::vector<Engine::Ref<Engine::GameObject>> goSpwamCache;
    glm::vec2 xBorder{0.0f}, yBorder{0.0f};
    glm::vec2 xSafeBorder{0.0f}, ySafeBorder{0.0f};

    // The incomplete reference types above are completed where the type is registered.
    template <class B>
    static void Reflect(B& b) {
        b.Field("dataPath", &GamePlayController::dataPath)
            .Field("_camera", &GamePlayController::_camera)
            .Field("_cameraShake", &GamePlayController::_cameraShake)
            .Field("_waiting", &GamePlayController::_waiting)
            .Field("_dinoControl", &GamePlayController::_dinoControl)
            .Field("_enemyPool", &GamePlayController::_enemyPool)
            .Field("_goldPool", &GamePlayController::_goldPool)
            .Field("_control", &GamePlayController::_control)
            .Field("_dinoMe", &GamePlayController::_dinoMe)
            .Field("_dinoMaxFrenzyControl", &GamePlayController::_dinoMaxFrenzyControl)
            .Field("_dinoCircleControl", &GamePlayController::_dinoCircleControl)
            .Field("_meteoControl", &GamePlayController::_meteoControl)
            .Field("_juice", &GamePlayController::_juice)
            .Field("goGround", &GamePlayController::goGround)
            .Field("goEnvironments", &GamePlayController::goEnvironments)
            .Field("goSpwamUIPos", &GamePlayController::goSpwamUIPos)
            .Field("goSpwamPos", &GamePlayController::goSpwamPos)
            .Field("goSpwamBonusPos", &GamePlayController::goSpwamBonusPos)
            .Field("goUIBorderRightTop", &GamePlayController::goUIBorderRightTop)
            .Field("goUIBorderLeftBottom", &GamePlayController::goUIBorderLeftBottom)
            .Field("goUIBorderRightSafeTop", &GamePlayController::goUIBorderRightSafeTop)
            .Field("goUIBorderLeftSafeBottom", &GamePlayController::goUIBorderLeftSafeBottom)
            .Field("fxDeadPool", &GamePlayController::fxDeadPool)
            .Field("expPool", &GamePlayController::expPool)
            .Field("bonusItems", &GamePlayController::bonusItems)
            .Field("dropPos", &GamePlayController::dropPos)
            .Field("dropEndPos", &GamePlayController::dropEndPos);
    }

    // True while a game of this runtime runs and is not over.
    static Engine::RuntimeLocal<bool> isPlaying;
    // Instance(): the registered instance, else the first one in the live scenes.
    // The HUD while its layer lives, else nullptr (resolved on every call: never kept).
    GamePlayHud* Hud() const;

    // --- Arena ---
    const GamePlayData* Data() const override { return _data.get(); }
    DinoController* Models() const override;
    Engine::Ref<DinoMe> Player() const override { return _dinoMe; }
    bool IsPlaying() const override { return isPlaying; }
    Engine::Ref<DinoMax1> Boss() const override { return _dinoMaxFrenzyControl; }
    const std::vector<Engine::Ref<DinoEnemy>>& LiveEnemies() const override { return enemies; }
    ZuSdk::ZuLayer* HudLayer() const override { return uiGamePlay.Get(); }
    void RecordContact(Engine::Behaviour& receiver, Engine::Collider& other) override;
    void BonusTouched(BonusItem* bonusItem) override;
    void BonusArrived(const DataBonusRate& dataBonus) override;
    void ShakeCamera() override;
    // Runs the consequences of the contacts recorded since the last call, in their order.
    // Called after every physics step; tests that report a contact by hand call it too.
    void ResolveContacts();

    // --- life of a game ---
    void PrepareGame(bool isTutorial);
    void StartGame(int levelStart);
    void GameOver() override;
    void EndGame();
    // Popups during play: each open adds one pause, each close removes one (never below 0);
    // the engine time scale is 0 while any pause is held. StartGame drops every pause.
    static void PauseGame(bool showPopup);
    static void UnPauseGame();
    static int PauseCount();

    // --- EXP, levels, eating ---
    void ExpAdd(double expAdd);
    void LevelUp(int levelUp);
    void LevelUpAds(int levelUpAds);
    void EnemyAttacked(DinoEnemy* enemy) override;
    void AddStreakCount(int add);
    void UpdateKill(int level, int kill);
    void PlayerAttacked() override;
    void PlayerImmortal(float time);
    void LoadExpBonusAll() override;
    float GetTotalBonusExp() const;

    // --- frenzies ---
    void FrenzyInit();
    void FrenzyStart();
    void FrenzyStartNext();
    // What a frenzy does when it ends: spawning resumes, the countdown restarts.
    void FrenzyEnded() override;
    void StopSpwan();
    void ResumeSpwan();
    // A meteor blast killed `enemy`: its EXP falls as an item; no kill, streak or unlock.
    void EnemyDestroyed(DinoEnemy* enemy) override;

    // --- spawning ---
    void LoadSpwamPosition();
    void SpwamEnemy();
    void SpwamEnemy(glm::vec3 posStart, glm::vec3 posEnd, float speedRate) override;
    void GiveBackEnemy(DinoEnemy* enemy, bool remove) override;

    // --- bonuses and drops ---
    void CreateBonus();
    void EatBonusFast(BonusItem* bonusItem, bool isClick) override;
    void EatBonus(BonusItem* bonusItem);
    void EatBonus(const DataBonusRate& dataBonus);
    void EatBonus(BonusType bonusType, float time);
    void EndBonus();
    void RemoveBonus(BonusItem* bonusItem);
    void PlayerEatExp(ExpItem* expItem) override;
    void CreateExpDrop(glm::vec3 posStart, glm::vec3 posDrop, double exp) override;
    void DropCoin(int gold, glm::vec3 pos);

    // --- effects ---
    void FxDie(glm::vec3 position);
    void FxDie(glm::vec3 position, glm::vec3 scale) override;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    // A trigger contact waiting for the end of its physics step.
    struct PendingContact {
        Engine::Ref<Engine::Behaviour> receiver;
        Engine::Ref<Engine::Collider> other;
    };

    Engine::Sequence StartUp();
    // The state StartGame(levelStart) begins with (before the frenzy bag and EXP bonus).
    GameState FreshGame(int levelStart) const;
    // Hands this arena to the objects it references in the scene.
    void LinkArenaObjects();
    void Tick(float dt, float unscaledDt);
    void FrenzyWarning();
    // The arena as the frenzy kinds see it, for one call.
    FrenzyContext Frenzies();
    void ChooseNextFrenzy();
    void OpenBreakthrough(int levelReached);
    void AnswerBreakthrough(bool accepted);
    void ShowUnlockProgress(int charId, const DataCharactor& row);
    void OfferInGameAd();
    void ShowGoodJob();
    glm::vec3 Project(const Engine::Ref<Engine::GameObject>& marker) const;
    double LifetimeKills() const;

    std::vector<PendingContact> contacts_;
    std::vector<PendingContact> resolving_; // the batch being resolved (kept for its capacity)
    int contactHook_ = 0;

    static Engine::RuntimeLocal<int> pauseCount_; // open pausing popups
};

} // namespace Dino
