// The casual bot's hand: it acts on a heading only after its reaction time, wanders off it by
// a bounded error at a slower drag, turns greedy now and then, and repeats with its seed.

#include "apps/dino/bot/BotSkill.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Dino;

TEST(BotSkill, NamesParseBothWays) {
    struct Case {
        const char* text;
        std::optional<BotSkill> skill;
    };
    for (const Case& c : std::vector<Case>{{"expert", BotSkill::Expert},
                                           {"casual", BotSkill::Casual},
                                           {"Casual", std::nullopt},
                                           {"", std::nullopt},
                                           {"pro", std::nullopt}}) {
        EXPECT_EQ(ParseBotSkill(c.text), c.skill) << c.text;
        if (c.skill) {
            EXPECT_STREQ(BotSkillName(*c.skill), c.text);
        }
    }
}

TEST(BotSkill, AHeadingReachesTheFingerAfterTheReactionTime) {
    CasualTuning tuning;
    tuning.reactionSeconds = 0.3f;
    tuning.wobbleDegrees = 0; // exact headings
    CasualHand hand(7, tuning);
    const glm::vec2 right(1, 0);
    struct Case {
        float dt;
        glm::vec2 wanted, acted;
    };
    const std::vector<Case> frames = {
        {0.1f, right, {0, 0}},                          // t 0.1: nothing yet
        {0.1f, {0, 1}, {0, 0}}, {0.1f, {0, 1}, {0, 0}}, // t 0.3: "right" was wanted 0.2 s ago
        {0.1f, {0, 1}, right},                          // t 0.4: 0.3 s after "right"
        {0.1f, {0, 1}, {0, 1}},                         // t 0.5: the turn, 0.3 s late
        {0.1f, {0, 0}, {0, 1}},                         // a stop is late too
    };
    for (size_t i = 0; i < frames.size(); ++i) {
        hand.Steering(frames[i].dt);
        const CasualHand::Drag drag = hand.Shape(frames[i].wanted);
        EXPECT_NEAR(drag.direction.x, frames[i].acted.x, 1e-5f) << i;
        EXPECT_NEAR(drag.direction.y, frames[i].acted.y, 1e-5f) << i;
    }
}

TEST(BotSkill, DragsWanderWithinTheTuningAndRepeatWithTheSeed) {
    CasualTuning tuning;
    tuning.reactionSeconds = 0;
    CasualHand a(3, tuning), b(3, tuning), other(4, tuning);
    bool differs = false, greedy = false, plain = false, off = false;
    for (int i = 0; i < 1800; ++i) { // half a minute
        const BotSteeringTuning sa = a.Steering(1 / 60.0f);
        b.Steering(1 / 60.0f);
        other.Steering(1 / 60.0f);
        const CasualHand::Drag da = a.Shape({1, 0}), db = b.Shape({1, 0}), dother = other.Shape({1, 0});
        ASSERT_EQ(da.direction, db.direction) << i;
        ASSERT_EQ(da.speed, db.speed) << i;
        differs |= da.direction != dother.direction;
        EXPECT_NEAR(glm::length(da.direction), 1, 1e-4f) << i;
        EXPECT_GE(da.speed, tuning.speedMin) << i;
        EXPECT_LE(da.speed, tuning.speedMax) << i;
        off |= std::fabs(da.direction.y) > 0.05f;
        if (a.greedy()) {
            greedy = true;
            EXPECT_EQ(sa.fearWeight, tuning.greedyFear) << i;
            EXPECT_LT(sa.guardRange, -1e6f) << i;
        } else {
            plain = true;
            EXPECT_EQ(sa.fearWeight, BotSteeringTuning{}.fearWeight) << i;
        }
    }
    EXPECT_TRUE(differs);
    EXPECT_TRUE(off);
    EXPECT_TRUE(greedy);
    EXPECT_TRUE(plain);
}
