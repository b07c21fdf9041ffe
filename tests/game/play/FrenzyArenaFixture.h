/*
 * Builds the objects that pickup and frenzy tests act on and gives them ways to look at the
 * result. SetUp registers the component types, fills in a disabled controller by hand, then
 * connects the player and the HUD to it. Tests reach these through the protected pointers, count
 * or fetch borrowed clones with Lent and LentItems, and read the bonus offers from the HUD. Since
 * the controller's own start-up does not run, anything it would prepare and a test needs has to be
 * set here.
 */
#pragma once
// A minimal arena for the pickup and frenzy components: a gameplay controller that never
// ticks (so only the components under test act), its pools built from small prototypes, the
// player, a boss and a HUD that records its offers. Borders: outer x −6…6, z −9…9; safe
// x −5…5, z −8…8.

#include "framework/ui/FrameworkUiTypes.h"
#include "framework/ui/ZuLayer.h"
#include "framework/ui/ZuObjectPoolManager.h"
#include "game/data/GameDataTypes.h"
#include "game/play/DinoEnemy.h"
#include "game/play/DinoMax1.h"
#include "game/play/DinoMe.h"
#include "game/play/ExpItem.h"
#include "game/play/FxDeadItem.h"
#include "game/play/GamePlayController.h"
#include "game/play/GamePlayScreens.h"
#include "game/play/GamePlayTypes.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/anim/AnimTypes.h"
#include "platform/physics/Collider.h"
#include "platform/render/RenderTypes.h"
#include "platform/ui/UiTypes.h"
#include "support/EngineFixture.h"

#include <string>
#include <vector>

namespace FrenzyTest {

// The HUD's offers, recorded; every other HUD call is ignored.
class RecordingHud : public ZuSdk::ZuLayer, public Dino::GamePlayHud {
public:
    // Rows are kept in call order and never cleared here, so a test that looks for new offers
    // should compare with the earlier size.
    std::vector<Dino::DataBonusRate> offered;

    void UpdateExp(double) override {}
    void UpdateExpProgress(float) override {}
    void UpdateLevel(int) override {}
    void UpdateExpBonus(float) override {}
    void StreakShow(int) override {}
    void StreakUpdate(float) override {}
    void StreakHide(float) override {}
    void StreakClear() override {}
    void FreenzyShow(Dino::FrenzyType) override {}
    void AttackedShow() override {}
    void BonusShow(Dino::BonusType) override {}
    void BonusUpdate(float) override {}
    void BonusClear() override {}
    void ShowLevelUpAd(int) override {}
    void HideLevelUpAd() override {}
    // Stores a copy, because the row is a reference that need not outlive the call.
    void AddBonusAd(const Dino::DataBonusRate& row) override { offered.push_back(row); }
    void ClearBonusAd(bool) override {}
    // There is no ad widget in this arena, so callers get null.
    Dino::GamePlayBonusAd* GetBonusAdsUI() override { return nullptr; }
    void RemoveBonusAd(Dino::GamePlayBonusAd*) override {}
};

class FrenzyArena : public EngineTest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Engine::RegisterPhysicsTypes();
        Engine::RegisterRenderTypes();
        Engine::RegisterUiTypes();
        Engine::RegisterAnimTypes();
        ZuSdk::RegisterFrameworkUiTypes();
        Dino::RegisterGameDataTypes();
        Dino::RegisterGamePlayTypes();
        Engine::Time::SetFixedDeltaTime(kDt); // one trigger step per test frame

        Engine::GameObject* go = Engine::GameObject::Create("GamePlayController");
        controller = go->AddComponent<Dino::GamePlayController>();
        // Disabled before any frame runs, which is why the borders, pools, player and HUD are
        // assigned by hand below.
        controller->SetEnabled(false); // no start-up, no tick
        controller->xBorder = {-6, 6};
        // The y in this name is the second ground axis: the pair limits world z.
        controller->yBorder = {-9, 9};
        controller->xSafeBorder = {-5, 5};
        controller->ySafeBorder = {-8, 8};
        controller->expPool = MakePool<Dino::ExpItem>("ExpPool", "Meat", "EXP");
        // The "Untagged" tag makes MakePool leave out the collider, so puffs take no part in
        // contacts.
        controller->fxDeadPool = MakePool<Dino::FxDeadItem>("PuffPool", "Puff", "Untagged");
        // Enemies get the same radius as the player, 0.4 instead of the default 0.3. At unit scale
        // the two spheres meet when their centres are 0.8 apart.
        controller->_enemyPool = MakePool<Dino::DinoEnemy>("EnemyPool", "Enemy", "Enemy", 0.4f);

        Engine::GameObject* me = Engine::GameObject::Create("DinoMe");
        me->SetTag("Player");
        player = me->AddComponent<Dino::DinoMe>();
        me->AddComponent<Engine::SphereCollider>()->radius = 0.4f;
        // The link goes both ways: the controller holds the player, and the player is given the
        // controller as its arena before Init.
        controller->_dinoMe = player;
        player->SetArena(controller);
        player->Init(1);

        hudObject = Engine::GameObject::Create("LGamePlay");
        hud = hudObject->AddComponent<RecordingHud>();
        controller->uiGamePlay = hud;
    }

    // A pool of clones of a small prototype (inactive, with T and a sphere trigger when tagged).
    template <class T>
    ZuSdk::ZuObjectPoolManager* MakePool(const std::string& name, const std::string& proto, const std::string& tag,
                                         float radius = 0.3f) {
        Engine::GameObject* poolObject = Engine::GameObject::Create(name);
        Engine::GameObject* prototype = Engine::GameObject::Create(proto, poolObject->transform());
        // Switched off before T is added, so the prototype itself does not start acting in the
        // arena.
        prototype->SetActive(false);
        prototype->SetTag(tag);
        prototype->AddComponent<T>();
        if (tag != "Untagged") prototype->AddComponent<Engine::SphereCollider>()->radius = radius;
        auto* pool = poolObject->AddComponent<ZuSdk::ZuObjectPoolManager>();
        // Set last, when the prototype already has its tag, component and collider for the clones
        // to take over.
        pool->SetTemplate(prototype);
        return pool;
    }

    // Clones of `pool` lent out right now.
    static int Lent(const ZuSdk::ZuObjectPoolManager* pool) {
        // Empty entries are passed over, and clones waiting in the pool do not count.
        int n = 0;
        for (const auto& item : pool->pool)
            if (item && item->isUsing) ++n;
        return n;
    }
    template <class T>
    static std::vector<T*> LentItems(const ZuSdk::ZuObjectPoolManager* pool) {
        // A borrowed clone without a T is left out, so the list can be shorter than Lent reports.
        std::vector<T*> out;
        for (const auto& item : pool->pool)
            if (item && item->isUsing)
                if (T* t = item->template GetComponent<T>()) out.push_back(t);
        return out;
    }

    // Plain pointers filled by SetUp; the fixture does not delete the objects behind them.
    Dino::GamePlayController* controller = nullptr;
    Dino::DinoMe* player = nullptr;
    Engine::GameObject* hudObject = nullptr;
    RecordingHud* hud = nullptr;
};

} // namespace FrenzyTest
