// The bot's choice of direction: what it heads for, what it flees, and walls.

#include "apps/dino/bot/BotPopups.h"
#include "apps/dino/bot/BotSteering.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Dino;

namespace {

// The defaults are a value of 1 and no movement, so a row spells these out only where they matter.
BotThing Thing(BotThingKind kind, glm::vec2 pos, float value = 1, glm::vec2 velocity = {0, 0}) {
    BotThing t;
    t.kind = kind;
    t.pos = pos;
    t.value = value;
    t.velocity = velocity;
    return t;
}

// The borders make a field 10 by 16 around the origin, with the bot in the middle by default; a
// self of {5, 0} is therefore on the right wall and {5, 8} in a corner.
BotView View(std::vector<BotThing> things, glm::vec2 self = {0, 0}) {
    BotView v;
    v.self = self;
    v.xBorder = {-5, 5};
    v.zBorder = {-8, 8};
    v.things = std::move(things);
    return v;
}

} // namespace

TEST(BotSteering, ChoosesTheTargetAndTheWay) {
    using K = BotThingKind;
    struct Case {
        const char* name;
        BotView view;
        int target;        // expected chosen index, -1 none
        glm::vec2 roughly; // expected direction (compared by sign and dominant axis)
    };
    // Targets are indices into the row's list of things, threats included. In the guarded row the
    // prey at distance 3 has a threat 0.8 beyond it, so the prey at distance 4, index 2, is
    // expected. In the bonus row a value of 3 at distance 2 beats a value of 1 at distance 1.
    const std::vector<Case> cases = {
        {"nothing: stand", View({}), -1, {0, 0}},
        {"nearest prey", View({Thing(K::Prey, {3, 0}), Thing(K::Prey, {-1, 0})}), 1, {-1, 0}},
        {"a bonus outweighs a near prey", View({Thing(K::Prey, {0, 1}), Thing(K::Bonus, {0, -2}, 3)}), 1, {0, -1}},
        {"a guarded prey is skipped",
         View({Thing(K::Prey, {0, 3}), Thing(K::Threat, {0, 3.8f}), Thing(K::Prey, {0, -4})}),
         2,
         {0, -1}},
        {"flee a threat close by", View({Thing(K::Threat, {1, 0})}), -1, {-1, 0}},
        {"a far threat is ignored", View({Thing(K::Threat, {4.5f, 0}), Thing(K::Prey, {0, 2})}), 1, {0, 1}},
        {"a threat coming this way counts where it will be",
         View({Thing(K::Threat, {0, 6}, 1, {0, -8}), Thing(K::Prey, {3, 0})}),
         1,
         {0, -1}},
        {"pinned against the right wall it slides, not presses",
         View({Thing(K::Threat, {3.2f, 0.2f})}, {5, 0}),
         -1,
         {0, -1}},
        {"cornered it heads for the middle", View({Thing(K::Threat, {4, 7})}, {5, 8}), -1, {-1, -1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const BotSteer s = SteerBot(c.view);
        EXPECT_EQ(s.target, c.target);
        // Standing still must be exactly zero, and the unit length check below would fail for it.
        if (c.roughly == glm::vec2(0.0f)) {
            EXPECT_EQ(s.direction, glm::vec2(0.0f));
            continue;
        }
        EXPECT_NEAR(glm::length(s.direction), 1.0f, 1e-4f);
        // The product is positive only when the signs agree, and a 0 in the expectation leaves
        // that axis free: {-1, 0} asks just for a negative x, {-1, -1} for both.
        for (int axis = 0; axis < 2; ++axis)
            if (c.roughly[axis] != 0) {
                EXPECT_GT(s.direction[axis] * c.roughly[axis], 0.0f) << "axis " << axis;
            }
    }
}

TEST(BotSteering, RefusalButtonsAreToldFromAcceptingOnes) {
    const std::vector<std::pair<std::string, bool>> cases = {
        {"BtNoThank", true}, {"BtClose", true}, {"BtReplay", true}, {"BtSkip", true},
        {"BtRevive", false}, {"BtOk", false},   {"BtGold", false},  {"BtUnlockAds", false},
    };
    for (const auto& [name, decline] : cases) EXPECT_EQ(BotPopups::IsDecline(name), decline) << name;
}
