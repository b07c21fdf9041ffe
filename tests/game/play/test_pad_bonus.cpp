// A press on a bonus pickup offers it through the controller (here without video ads, so the
// offer is granted at once) and grabs the dinosaur as well; a press beside it takes nothing.

#include "PadFixture.h"

#include "game/play/BonusItem.h"
#include "sdk/KelvoAdsSdk.h"

using namespace PadTest;

namespace {

class PadBonus : public PadFixture {
protected:
    void SetUp() override {
        PadFixture::SetUp();
        Kelvo::KelvoAdsSdk::_isRemoveVideoAds = true;
        auto* go = Engine::GameObject::Create("BonusHeart");
        go->SetLayer(kBonus);
        go->AddComponent<Engine::SphereCollider>()->radius = 0.6f;
        item = go->AddComponent<Dino::BonusItem>();
        item->bonusType = Dino::BonusType::HEART;
        go->SetActive(false);
        Dino::DataBonusRate row;
        row.bonusType = Dino::BonusType::HEART;
        row.time = 0;
        item->Init(row, {3, 0, 2}, {-3, 0, 2}, false);
        Frames(1);
        dino->hp = 1;
    }
    void TearDown() override {
        Kelvo::KelvoAdsSdk::_isRemoveVideoAds = false;
        PadFixture::TearDown();
    }
    Dino::BonusItem* item = nullptr;
};

} // namespace

TEST_F(PadBonus, APressOnThePickupTakesItAndGrabsTheDinosaur) {
    const glm::vec3 at = item->transform()->position();
    Press(Px(at.x, at.z));
    EXPECT_FALSE(item->gameObject()->activeSelf());
    EXPECT_EQ(dino->hp, Dino::DinoMe::kHpMax);
    EXPECT_TRUE(pad->IsMoving());
}

TEST_F(PadBonus, APressBesideThePickupTakesNothingAndAGroundLayerIsNoBonus) {
    const glm::vec3 at = item->transform()->position();
    Press(Px(at.x - 1.5f, at.z));
    EXPECT_TRUE(item->gameObject()->activeSelf());
    EXPECT_EQ(dino->hp, 1);
    Release(Px(at.x - 1.5f, at.z));
    // Pickups on a layer the pad does not look at for bonuses are not tapped.
    pad->layerBonus = Engine::LayerMask::GetMask({"Ground"});
    Press(Px(at.x, at.z));
    EXPECT_TRUE(item->gameObject()->activeSelf());
    EXPECT_EQ(dino->hp, 1);
}
