// The showcase stage: which model is on stage and how it plays, the grey look of locked
// characters, hiding, the single instance and animation behind a paused game.

#include "game/play/DinoController.h"
#include "game/play/ShopAreaController.h"
#include "game/play/SubCharactor.h"
#include "platform/anim/AnimTypes.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "support/EngineFixture.h"

#include <string>
#include <vector>

using namespace Dino;
using Engine::GameObject;

namespace {

// Builds a small stage by hand: Content holds Unlock and FxDead, and Unlock holds DinoUnlock, the
// point the models are attached to. The models themselves come from the DinoController's pools, so
// the tests can follow a model after it has left the stage.
class ShopArea : public EngineTest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Engine::RegisterAnimTypes();
        pools = GameObject::Create("DinoController")->AddComponent<DinoController>();
        GameObject* root = GameObject::Create("ShopArea");
        content = GameObject::Create("Content", root->transform());
        holder = GameObject::Create("Unlock", content->transform());
        attach = GameObject::Create("DinoUnlock", holder->transform());
        // A scale other than 1 on the attach point makes the later check of the model's local
        // scale meaningful: the model must be 1 relative to its parent, not in the world.
        attach->transform()->SetLocalScale(glm::vec3(2.0f));
        fxDead = GameObject::Create("FxDead", content->transform());
        stage = root->AddComponent<ShopAreaController>();
        stage->goContent = content;
        stage->goUnlock = holder;
        stage->goFxDead = fxDead;
        stage->tranDinoUnlock = attach->transform();
        // Every test starts from a hidden stage, so the active flags checked after ShowDinoUnlock
        // are its own work.
        stage->HideAll();
    }
    void TearDown() override {
        // The time scale is global, and a test that ends while paused would otherwise freeze the
        // ones after it.
        Engine::Time::SetTimeScale(1);
        EngineFixture::TearDown();
    }
    SubCharactor* Model() const { return stage->subDinoUnlock.Get(); }
    // A character that has no pool yet, or an empty pool entry, counts as zero models.
    size_t PoolSize(int id) const {
        auto it = pools->dinoPools.find(id);
        return it == pools->dinoPools.end() || !it->second ? 0 : it->second->pool.size();
    }
    // Null when there is no model, no skeleton animation or nothing playing on track 0, so tests
    // assert it before reading the loop flag or the time.
    const Engine::TrackEntry* Track() const {
        return Model() && Model()->_skeAnim ? Model()->_skeAnim->state()->GetCurrent(0) : nullptr;
    }

    DinoController* pools = nullptr;
    GameObject *content = nullptr, *holder = nullptr, *attach = nullptr, *fxDead = nullptr;
    ShopAreaController* stage = nullptr;
};

} // namespace

TEST_F(ShopArea, ShowingPutsTheCharactersModelOnStageAndPlaysTheAnimation) {
    struct Case {
        int id;
        const char* anim;
        int expectedId;
        bool loop, fx;
    };
    // The rows run in order on one stage. The last two share id 2003, so the model stays and only
    // the animation changes, which is how the death effect is seen to switch off again. Id 5
    // becomes 1005, the same character in the 1000 range.
    const std::vector<Case> cases = {
        {1002, "Move", 1002, true, false},
        {5, "Idle", 1005, true, false}, // below 1000: the plain look
        {2003, "Die", 2003, false, true},
        {2003, "Move", 2003, true, false}, // "Move" after "Die" hides the effect again
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.id) + " " + c.anim);
        stage->ShowDinoUnlock(c.id, c.anim);
        ASSERT_TRUE(Model());
        EXPECT_EQ(Model()->id, c.expectedId);
        EXPECT_EQ(Model()->transform()->parent(), attach->transform());
        EXPECT_EQ(Model()->transform()->localPosition(), glm::vec3(0.0f));
        EXPECT_EQ(Model()->transform()->localScale(), glm::vec3(1.0f));
        EXPECT_TRUE(Model()->gameObject()->activeInHierarchy());
        EXPECT_TRUE(content->activeSelf() && holder->activeSelf() && attach->activeSelf());
        ASSERT_TRUE(Track());
        EXPECT_EQ(Model()->_skeAnim->CurrentAnimation(0), c.anim);
        EXPECT_EQ(Track()->loop, c.loop);
        EXPECT_EQ(fxDead->activeSelf(), c.fx);
    }
}

TEST_F(ShopArea, TheSameCharacterTwiceKeepsItsModelAndRestartsTheAnimation) {
    stage->ShowDinoUnlock(1004, "Move");
    // Held as a reference to compare after the second call; the pool size next to it shows that no
    // extra model was created either.
    const Engine::Ref<SubCharactor> first = stage->subDinoUnlock;
    const size_t made = PoolSize(1004);
    Frames(5);
    // The track must have moved first, otherwise the zero expected below would prove nothing about
    // a restart.
    ASSERT_GT(Track()->time, 0.0f);
    stage->ShowDinoUnlock(1004, "Move");
    EXPECT_EQ(stage->subDinoUnlock, first);
    EXPECT_EQ(PoolSize(1004), made);
    EXPECT_EQ(Track()->time, 0.0f);
}

TEST_F(ShopArea, AnotherCharacterReturnsThePreviousModelUngreyed) {
    stage->ShowDinoUnlock(1001, "Move");
    // The raw pointer stays usable after the switch because the model goes back to its pool
    // instead of being destroyed.
    SubCharactor* old = Model();
    // Greyed on purpose: a model that kept its override in the pool would come out grey for
    // whoever is lent it next.
    stage->SetGrayScale();
    stage->ShowDinoUnlock(1006, "Move");
    EXPECT_EQ(Model()->id, 1006);
    EXPECT_FALSE(old->gameObject()->activeSelf());
    EXPECT_NE(old->transform()->parent(), attach->transform());
    EXPECT_FALSE(old->_skeAnim->HasMaterialOverride());
    // The returned model is lent again for the next show of its character.
    stage->ShowDinoUnlock(1001, "Idle");
    EXPECT_EQ(Model(), old);
}

TEST_F(ShopArea, GreyUsesTheModelsGreyOrBuildsOneFromTheShaderAndClearingRestores) {
    struct Case {
        const char* name;
        glm::vec4 grey, original;
        float expectedGray;
        glm::vec4 expectedTint;
    };
    stage->shaderGrayScale.grayscale = 0.9f;
    stage->shaderGrayScale.tint = {0.5f, 0.5f, 0.5f, 1};
    // The first row has its own grey material, which is used as it is, with grayscale 1 and not
    // the shader's 0.9. The second has an all-zero one, which counts as absent, so the usual tint
    // is multiplied by the shader's: 1 * 0.5 = 0.5, 0.8 * 0.5 = 0.4, 0.6 * 0.5 = 0.3, and alpha
    // stays 1.
    const std::vector<Case> cases = {
        {"own grey material", {0.4f, 0.4f, 0.4f, 1}, {1, 1, 1, 1}, 1, {0.4f, 0.4f, 0.4f, 1}},
        {"no grey material: a grey copy of the usual one",
         {0, 0, 0, 0},
         {1, 0.8f, 0.6f, 1},
         0.9f,
         {0.5f, 0.4f, 0.3f, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        stage->ShowDinoUnlock(1003, "Move");
        // Both materials are overwritten for each row, since showing 1003 again keeps the same
        // model along with whatever the previous row gave it.
        Model()->_grayMaterial = c.grey;
        Model()->_originalMaterial = c.original;
        stage->SetGrayScale();
        const Engine::SkeletonMaterial* m = Model()->_skeAnim->MaterialOverride();
        ASSERT_TRUE(m);
        EXPECT_FLOAT_EQ(m->grayscale, c.expectedGray);
        for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(m->tint[i], c.expectedTint[i]);
        stage->ClearGrayScale();
        EXPECT_FALSE(Model()->_skeAnim->HasMaterialOverride());
    }
    // Without a model on stage the grey switches do nothing.
    stage->HideAll();
    stage->SetGrayScale();
    stage->ClearGrayScale();
    EXPECT_FALSE(Model());
}

TEST_F(ShopArea, HideAllHidesTheStageAndGivesTheModelBack) {
    stage->ShowDinoUnlock(2002, "Die");
    // Taken before hiding, because HideAll empties the stage's own reference and the model could
    // not be reached through it afterwards.
    SubCharactor* model = Model();
    stage->SetGrayScale();
    stage->HideAll();
    EXPECT_FALSE(content->activeSelf());
    EXPECT_FALSE(holder->activeSelf());
    EXPECT_FALSE(attach->activeSelf());
    EXPECT_FALSE(stage->subDinoUnlock);
    EXPECT_FALSE(model->gameObject()->activeSelf());
    EXPECT_FALSE(model->_skeAnim->HasMaterialOverride());
    stage->HideAll(); // again, with nothing on stage
    EXPECT_FALSE(content->activeSelf());
}

TEST_F(ShopArea, TheModelKeepsAnimatingOnRealTimeWhileAPopupPausesTheGame) {
    struct Case {
        const char* name;
        float timeScale;
        float expectedAdvance; // after 3 frames of 0.1 s
    };
    // Three frames of 0.1 s give 0.3 s of real time. At scale 0 all of it has to come from the
    // stage's real-time step, and at scale 1 that step must stay out or the advance would be 0.6.
    // At 0.05 both run: 0.3 plus 3 * 0.1 * 0.05 = 0.015.
    const std::vector<Case> cases = {
        {"paused", 0, 0.3f},
        {"running: the model's own time only", 1, 0.3f},
        {"slowed below the pause threshold", 0.05f, 0.3f + 0.015f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Time::SetTimeScale(1);
        stage->ShowDinoUnlock(1007, "Move");
        Engine::Time::SetTimeScale(c.timeScale);
        // Only the difference is compared, so where the track stood when the scale changed does
        // not matter.
        const float before = Track()->time;
        Frames(3);
        EXPECT_NEAR(Track()->time - before, c.expectedAdvance, 1e-4f);
    }
    // A hidden holder does not animate behind the pause.
    Engine::Time::SetTimeScale(1);
    stage->ShowDinoUnlock(1007, "Move");
    // Content stays active and just the holder goes, so it is the holder's state that decides
    // whether the real-time step runs.
    holder->SetActive(false);
    Engine::Time::SetTimeScale(0);
    const float before = Model()->_skeAnim->state()->GetCurrent(0)->time;
    Frames(3);
    EXPECT_EQ(Model()->_skeAnim->state()->GetCurrent(0)->time, before);
}

TEST_F(ShopArea, ASecondStageDestroysItselfAndInstanceFindsTheFirst) {
    EXPECT_EQ(ShopAreaController::Instance(), stage);
    GameObject* second = GameObject::Create("ShopArea2");
    second->AddComponent<ShopAreaController>();
    // The duplicate has to remove itself within this frame; the search through the scene below
    // would otherwise be able to find two stages, whatever Instance() returns.
    Frames(1);
    EXPECT_EQ(ShopAreaController::Instance(), stage);
    EXPECT_EQ(Engine::FindObjectOfType<ShopAreaController>(), stage);
}
