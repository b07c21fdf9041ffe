#pragma once
// The GamePlay scene in a fresh runtime, with a save store, the remote settings at their
// defaults and small tuning that makes the numbers easy to follow. The screens are stand-ins
// registered as layer templates of the scene's layer controller; each records what the
// controller asked of it and keeps the answer callback so a test can answer it.

#include "apps/dino/GameSetup.h"
#include "framework/ui/ZuLayer.h"
#include "framework/ui/ZuLayerController.h"
#include "game/data/DatabaseController.h"
#include "game/data/GameDataTypes.h"
#include "game/play/DinoEnemy.h"
#include "game/play/DinoMe.h"
#include "game/play/GamePlayController.h"
#include "game/play/GamePlayScreens.h"
#include "game/play/GamePlayTypes.h"
#include "platform/anim/AnimTypes.h"
#include "platform/audio/AudioTypes.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/physics/Collider.h"
#include "platform/render/RenderTypes.h"
#include "platform/ui/UiTypes.h"
#include "sdk/RemoteConfig.h"
#include "support/EngineFixture.h"

#include <functional>
#include <string>
#include <vector>

namespace DinoTest {

// Answers of one offer; Answer() calls the stored callback (once, as a screen would).
struct PendingAnswer {
    std::function<void(bool)> callback;
    int inits = 0;
    void Answer(bool value) {
        auto cb = std::move(callback);
        callback = nullptr;
        if (cb) cb(value);
    }
};

class FakeBreakthrough : public ZuSdk::ZuLayer, public Dino::BreakthroughOffer {
public:
    int levelCur = 0, levelMax = 0, updates = 0;
    PendingAnswer pending;
    void Init(int cur, int max, std::function<void(bool)> answer) override {
        levelCur = cur;
        levelMax = max;
        pending.callback = std::move(answer);
        pending.inits++;
    }
    void UpdateLevels(int cur, int max) override {
        levelCur = cur;
        levelMax = max;
        updates++;
    }
};

class FakeGameOver : public ZuSdk::ZuLayer, public Dino::GameOverOffer {
public:
    PendingAnswer pending;
    void Init(int, int, double, std::function<void(bool)> answer) override {
        pending.callback = std::move(answer);
        pending.inits++;
    }
};

class FakeBonusSelect : public ZuSdk::ZuLayer, public Dino::BonusSelectOffer {
public:
    std::vector<Dino::BonusType> offered;
    PendingAnswer pending;
    void Init(const Dino::DataBonusRate& row, std::function<void(bool)> answer) override {
        offered.push_back(row.bonusType);
        pending.callback = std::move(answer);
        pending.inits++;
    }
};

class FakeHud : public ZuSdk::ZuLayer, public Dino::GamePlayHud {
public:
    std::vector<Dino::FrenzyType> frenzyShown;
    std::vector<Dino::BonusType> bonusAds;
    int levelUpAd = 0;
    int levelShown = 0;
    void UpdateExp(double) override {}
    void UpdateExpProgress(float) override {}
    void UpdateLevel(int level) override { levelShown = level; }
    void UpdateExpBonus(float) override {}
    void StreakShow(int) override {}
    void StreakUpdate(float) override {}
    void StreakHide(float) override {}
    void StreakClear() override {}
    void FreenzyShow(Dino::FrenzyType type) override { frenzyShown.push_back(type); }
    void AttackedShow() override {}
    void BonusShow(Dino::BonusType) override {}
    void BonusUpdate(float) override {}
    void BonusClear() override {}
    void ShowLevelUpAd(int levelUp) override { levelUpAd = levelUp; }
    void HideLevelUpAd() override { levelUpAd = 0; }
    void AddBonusAd(const Dino::DataBonusRate& row) override { bonusAds.push_back(row.bonusType); }
    void ClearBonusAd(bool) override {}
    Dino::GamePlayBonusAd* GetBonusAdsUI() override { return nullptr; }
    void RemoveBonusAd(Dino::GamePlayBonusAd*) override {}
};

class GamePlayFixture : public EngineTest::EngineFixture {
public:
    void SetUp() override {
        Dino::RegisterAllTypes(); // the game's own list: a type it misses fails here
        Engine::TypeRegistry::Register<FakeBreakthrough>("FakeBreakthrough");
        Engine::TypeRegistry::Register<FakeGameOver>("FakeGameOver");
        Engine::TypeRegistry::Register<FakeBonusSelect>("FakeBonusSelect");
        Engine::TypeRegistry::Register<FakeHud>("FakeHud");
        Kelvo::RemoteConfig::CONFIG = Kelvo::RemoteConfig{};
        EngineFixture::SetUp();

        Engine::GameObject::Create("DatabaseController")->AddComponent<Dino::DatabaseController>();
        Engine::SceneManager::LoadSceneAsync("GamePlay");
        Frames(5); // the scene builds, wakes, and the controller's start-up measures the arena
        controller = Dino::GamePlayController::Instance();
        ASSERT_NE(controller, nullptr);
        ASSERT_EQ(controller->goSpwamPos.size(), 10u); // five spawn rows, mirrored
        Layer<FakeHud>("LGamePlay");
        Layer<FakeBreakthrough>("LBreakthrough");
        Layer<FakeGameOver>("LGameOver");
        Layer<FakeBonusSelect>("LBonusSelect");
        Tune();
    }

    void TearDown() override {
        Engine::Time::SetTimeScale(1);
        EngineFixture::TearDown();
        Kelvo::RemoteConfig::CONFIG = Kelvo::RemoteConfig{};
    }

    // Level L needs GetEnemyPoint(L, 0) × kills = 10 × 2^(L−1) × (L + 2) EXP; one species per
    // level; no random spawn delay; no streak growth; one frenzy kind; no character bonus.
    void Tune() {
        Dino::GamePlayData& d = *controller->_data;
        d.startPoint = 10;
        d.mPoint = 2;
        d.startKill = 3;
        d.growthKill = 1;
        d.kKill = 1;
        d.killRequireMax = 1000;
        d.streakGrowth = 0;
        d.dTmin = d.dTmax = 0;
        d.listT = {{1, 1000, 2.0f}};
        d.tFrenzy = 30;
        d.frenzies = {Dino::FrenzyType::CRAZY_DINO};
        // Reaching a species unlocks its plain look; without bonuses the EXP stays exact.
        for (auto& row : d.dataChars) row.bonusExpBase = row.kBonusExp = 0;
    }

    // Adds a stand-in layer template named `name` (an inactive scene object with a T).
    template <class T>
    void Layer(const std::string& name) {
        Engine::GameObject* proto = Engine::GameObject::Create(name);
        proto->AddComponent<T>();
        proto->SetActive(false);
        ZuSdk::ZuLayerController::Instance()->templateLayers.push_back(proto);
    }
    template <class T>
    T* Shown() const {
        auto* controllerUi = ZuSdk::ZuLayerController::Instance();
        return controllerUi ? controllerUi->GetLayer<T>() : nullptr;
    }

    // Prepares (HUD shown) and starts a game.
    void Start(int level = 1) {
        controller->PrepareGame(false);
        controller->StartGame(level);
    }

    // A live enemy of `level` far from the player, which walks nowhere until moved.
    Dino::DinoEnemy* Enemy(int level, glm::vec3 at = {4, 0, 4}) {
        controller->SpwamEnemy(at, at + glm::vec3(0, 0, 0.5f), 1);
        Dino::DinoEnemy* e = controller->enemies.back().Get();
        e->level = level;
        e->speed = 0;
        return e;
    }

    FakeHud* Hud() const { return Shown<FakeHud>(); }
    Dino::DinoMe* Me() const { return controller->_dinoMe.Get(); }
    // The player's trigger touched by `other`'s collider, and the contact resolved as at the
    // end of a physics step.
    void Touch(Engine::Component* other) {
        Me()->OnTriggerEnter(other->gameObject()->GetComponent<Engine::Collider>());
        controller->ResolveContacts();
    }

    Dino::GamePlayController* controller = nullptr;
};

} // namespace DinoTest
