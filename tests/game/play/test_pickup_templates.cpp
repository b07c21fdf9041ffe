// The pickup and frenzy templates load with their references wired, and the effect motion
// replays from the authored pose each time an effect is shown.

#include "FrenzyArenaFixture.h"
#include "game/play/AttackArea.h"
#include "game/play/BonusItem.h"
#include "game/play/FxMotion.h"
#include "game/play/GoldItem.h"
#include "game/play/MeteoItem.h"
#include "platform/engine/Instantiate.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/render/SpriteRenderer.h"

#include <gtest/gtest.h>

using namespace Dino;
using Engine::GameObject;

namespace {

class TemplateTest : public FrenzyTest::FrenzyArena {
protected:
    // Builds an instance from the template at the path. A failed load is reported with the log
    // captured during it and gives null, so callers assert on the result before using it. The
    // check here is an EXPECT because ASSERT macros cannot be used in a function that returns a
    // value.
    GameObject* Make(const std::string& path) {
        Engine::LogCapture log;
        auto t = Engine::Resources::Load<Engine::Template>(path);
        EXPECT_NE(t, nullptr) << log.Text();
        return t ? Engine::Instantiate(*t) : nullptr;
    }
};

} // namespace

TEST_F(TemplateTest, BonusPickupsCarryTheirKindTagLayerAndIcon) {
    struct Case {
        const char* kind;
        BonusType type;
    };
    // Each kind's name builds both the template path and the icon path, so HEART needs
    // Play/Bonus/HEART and Icons/Bonus/HEART; renaming a kind means changing both.
    const Case cases[] = {{"HEART", BonusType::HEART},
                          {"LEVEL_MAX", BonusType::LEVEL_MAX},
                          {"EXP_X2", BonusType::EXP_X2},
                          {"BOOM", BonusType::BOOM},
                          {"IMMORTAL", BonusType::IMMORTAL}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        GameObject* go = Make(std::string("Play/Bonus/") + c.kind);
        ASSERT_NE(go, nullptr);
        auto* item = go->GetComponent<BonusItem>();
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->bonusType, c.type);
        EXPECT_EQ(go->tag(), "Bonus");
        // The layer matters for taps: in the PadBonus tests a press takes nothing once the pad's
        // layerBonus mask names another layer.
        EXPECT_EQ(go->layer(), 9);
        EXPECT_NE(go->GetComponent<Engine::SphereCollider>(), nullptr);
        Engine::Transform* icon = go->transform()->Find("Icon");
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon->GetComponent<Engine::SpriteRenderer>()->sprite.path, std::string("Icons/Bonus/") + c.kind);
    }
}

TEST_F(TemplateTest, PooledItemsAndFrenzyObjectsWireTheirParts) {
    GameObject* exp = Make("Play/ExpItem");
    ASSERT_NE(exp, nullptr);
    EXPECT_EQ(exp->tag(), "EXP");
    EXPECT_NE(exp->GetComponent<ExpItem>(), nullptr);

    GameObject* coin = Make("Play/GoldItem");
    ASSERT_NE(coin, nullptr);
    // The wait before returning to the pool comes from the template; EffectReturnTest sets its own
    // values instead.
    EXPECT_GT(coin->GetComponent<GoldItem>()->timeHide, 0);
    GameObject* puff = Make("Play/FxDeadItem");
    ASSERT_NE(puff, nullptr);
    EXPECT_GT(puff->GetComponent<FxDeadItem>()->timeHide, 0);

    GameObject* meteor = Make("Play/Meteor");
    ASSERT_NE(meteor, nullptr);
    auto* m = meteor->GetComponent<MeteoItem>();
    // Each reference must be set and must point inside this instance, not at some other object.
    // The set check comes first because the next line dereferences the part. A braced list in a
    // range-for needs elements of one type, so a part held in another kind of reference has to be
    // checked separately.
    for (auto* part : {&m->goMeteo, &m->goWarning, &m->goFxDecal, &m->goFxExplosion, &m->goAttackArea}) {
        ASSERT_TRUE(*part);
        EXPECT_TRUE((*part)->transform()->IsChildOf(meteor->transform()));
    }
    EXPECT_NE(m->goAttackArea->GetComponent<AttackArea>(), nullptr);

    GameObject* boss = Make("Play/Boss");
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(boss->tag(), "Boss");
    auto* b = boss->GetComponent<DinoMax1>();
    for (auto* part : {&b->goCharContent, &b->goFxStun, &b->goFxLineTarget, &b->posExp, &b->posExpHead}) {
        ASSERT_TRUE(*part);
        EXPECT_TRUE((*part)->transform()->IsChildOf(boss->transform()));
    }
    EXPECT_TRUE(b->txtLevel);
    EXPECT_LT(b->timePre2Atk, b->timePreAtk);
    EXPECT_GT(b->numberStunMax, 0);
    // The aiming line lies along its forward (+z, local y of a ground drawing), the way the
    // boss turns it.
    auto* line = b->goFxLineTarget->GetComponent<Engine::ShapeRenderer>();
    ASSERT_NE(line, nullptr);
    // The offset pushes the drawing ahead of its origin, and a y size above the x size makes it
    // longer along the aim than across it.
    EXPECT_GT(line->offset.y, 0);
    EXPECT_GT(line->size.y, line->size.x);

    EXPECT_NE(Make("Play/Portal"), nullptr);
    EXPECT_NE(Make("Play/BossWarning"), nullptr);
}

// Builds a hidden root with one child, "Spark", for clips to animate. Showing the root starts its
// motions, so a test first adds them with AddMotion and then activates the root.
class FxMotionTest : public EngineTest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        root = GameObject::Create("Fx");
        root->SetActive(false);
        child = GameObject::Create("Spark", root->transform());
        child->transform()->SetLocalPosition({0, 1, 0});
        sprite = child->AddComponent<Engine::SpriteRenderer>();
        // An authored alpha other than 1 reveals whether a track scales that value or replaces it.
        sprite->color = Engine::Color(1, 1, 1, 0.8f);
    }
    FxMotion* AddMotion(std::vector<Engine::AnimatorTrack> tracks, FxLoop loop = FxLoop::Once, int loops = 1) {
        auto* m = root->AddComponent<FxMotion>();
        m->clip.name = "Test";
        m->clip.tracks = std::move(tracks);
        m->loop = loop;
        m->loops = loops;
        return m;
    }
    // Without a from value, hasFrom stays false and the track starts at the pose the child was
    // authored with. The target is found by child name, so it must match the one given in SetUp.
    static Engine::AnimatorTrack Track(Engine::AnimatedProperty p, glm::vec3 to, std::optional<glm::vec3> from,
                                       float duration) {
        Engine::AnimatorTrack t;
        t.target = "Spark";
        t.property = p;
        t.to = to;
        t.hasFrom = from.has_value();
        if (from) t.from = *from;
        t.duration = duration;
        return t;
    }
    GameObject* root = nullptr;
    GameObject* child = nullptr;
    Engine::SpriteRenderer* sprite = nullptr;
};

TEST_F(FxMotionTest, ShowingAgainReplaysFromTheAuthoredPose) {
    using P = Engine::AnimatedProperty;
    // Position has no from value and runs from the authored y 1 to 3, so 0.2 s of 0.4 s gives y 2.
    // Alpha runs from 1 to 0 as a factor on the authored alpha.
    AddMotion({Track(P::LocalPosition, {0, 3, 0}, std::nullopt, 0.4f), Track(P::Alpha, {0, 0, 0}, glm::vec3(1), 0.4f)});
    root->SetActive(true);
    Frames(2);
    EXPECT_NEAR(child->transform()->localPosition().y, 2.0f, 1e-3f);
    EXPECT_NEAR(sprite->color.a, 0.4f, 1e-3f); // half of the authored 0.8
    Frames(3);
    EXPECT_NEAR(child->transform()->localPosition().y, 3.0f, 1e-4f);
    EXPECT_NEAR(sprite->color.a, 0.0f, 1e-4f);

    // Restart: hide, show. It starts again from y 1 and full authored alpha.
    root->SetActive(false);
    root->SetActive(true);
    // No frame has run since the root was shown, so the activation itself must restore the pose. A
    // motion that took the current values as its start would begin at y 3 with alpha 0.
    EXPECT_NEAR(child->transform()->localPosition().y, 1.0f, 1e-4f);
    EXPECT_NEAR(sprite->color.a, 0.8f, 1e-4f);
    Frames(2);
    EXPECT_NEAR(child->transform()->localPosition().y, 2.0f, 1e-3f);
}

TEST_F(FxMotionTest, TwoMotionsOnOneTargetKeepEachOthersProperties) {
    using P = Engine::AnimatedProperty;
    // The explicit from value overrides the authored y 1: the child runs from 0 to 2 and is at 1
    // after two frames. Each motion may write only the properties its own tracks name, or one
    // would undo the other on the shared child.
    AddMotion({Track(P::LocalPosition, {0, 2, 0}, glm::vec3(0, 0, 0), 0.4f)});
    AddMotion({Track(P::Scale, {2, 2, 2}, glm::vec3(1), 0.2f)}, FxLoop::PingPong, -1);
    root->SetActive(true);
    Frames(2);
    EXPECT_NEAR(child->transform()->localPosition().y, 1.0f, 1e-3f);
    EXPECT_NEAR(child->transform()->localScale().x, 2.0f, 1e-3f);
    Frames(2); // back down on the ping-pong, still rising
    EXPECT_NEAR(child->transform()->localPosition().y, 2.0f, 1e-3f);
    EXPECT_NEAR(child->transform()->localScale().x, 1.0f, 1e-3f);
    Frames(20);
    EXPECT_TRUE(root->GetComponent<FxMotion>() != nullptr);
    std::vector<FxMotion*> motions;
    root->GetComponents(motions);
    // The list follows the order in which the motions were added, so the first is the single run,
    // finished after 0.4 s, and the second is the ping-pong.
    EXPECT_FALSE(motions[0]->IsPlaying());
    EXPECT_TRUE(motions[1]->IsPlaying()); // endless
    root->SetActive(false);
    EXPECT_FALSE(motions[1]->IsPlaying());
}

TEST_F(FxMotionTest, MissingTargetIsLoggedAndSkipped) {
    // The capture has to exist before the root is shown, because the missing child is logged
    // during activation.
    Engine::LogCapture log;
    Engine::AnimatorTrack t = Track(Engine::AnimatedProperty::Scale, {2, 2, 2}, std::nullopt, 0.2f);
    t.target = "Nope";
    // The track with the missing target comes first, which shows that skipping it neither stops
    // the track after it nor keeps the motion playing past its 0.2 s.
    FxMotion* m = AddMotion({t, Track(Engine::AnimatedProperty::Scale, {3, 3, 3}, std::nullopt, 0.2f)});
    root->SetActive(true);
    EXPECT_TRUE(log.Contains("no child 'Nope'"));
    Frames(3);
    EXPECT_NEAR(child->transform()->localScale().x, 3.0f, 1e-4f);
    EXPECT_FALSE(m->IsPlaying());
}
