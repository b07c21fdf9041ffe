// What an enemy means to the player and how it shows: the relation table by level (both sides
// of each boundary), the tier of a level, and the label, ring and model of a live enemy as the
// player's level changes.

#include "GamePlayFixture.h"
#include "game/play/ArenaJuice.h"
#include "game/play/Threat.h"
#include "game/play/ThreatMarker.h"
#include "game/play/UITextDamage.h"
#include "platform/anim/SkeletonAnimation.h"

#include <algorithm>

using namespace DinoTest;
using Dino::Threat;

namespace {

// The last argument, 3, sets the gap at which an enemy turns deadly. For player 9, enemies 10 and
// 11 are 1 and 2 levels above and dangerous, while 12 is 3 above and deadly. The giant flag
// overrides the levels altogether, and with byLevel off a stronger enemy stays dangerous however
// large the gap, as 99 against 9 shows.
TEST(ThreatTable, RelationByLevelOnBothSidesOfEachBoundary) {
    struct Case {
        int player, enemy;
        bool giant, byLevel;
        Threat threat;
    };
    const Case cases[] = {
        {9, 1, false, true, Threat::Edible},      {9, 8, false, true, Threat::Edible},
        {9, 9, false, true, Threat::Equal},       {9, 10, false, true, Threat::Dangerous},
        {9, 11, false, true, Threat::Dangerous},  {9, 12, false, true, Threat::Deadly}, // three hearts at once
        {9, 40, false, true, Threat::Deadly},     {1, 1, false, true, Threat::Equal},
        {1, 2, false, true, Threat::Dangerous},   {1, 3, false, true, Threat::Dangerous},
        {1, 4, false, true, Threat::Deadly},      {12, 11, false, true, Threat::Edible},
        {12, 12, false, true, Threat::Equal},     {12, 13, false, true, Threat::Dangerous},
        {9, 12, true, true, Threat::Edible},      {9, 9, true, true, Threat::Edible},       // the giant eats all
        {9, 12, false, false, Threat::Dangerous}, {9, 99, false, false, Threat::Dangerous}, // one heart per bite
    };
    for (const Case& c : cases)
        EXPECT_EQ(Dino::ThreatOf(c.player, c.enemy, c.giant, c.byLevel, 3), c.threat)
            << "player " << c.player << " enemy " << c.enemy << (c.giant ? " giant" : "")
            << (c.byLevel ? "" : " one heart per bite");
}

TEST(ThreatTable, TierOfALevelCountsTheWrapsOfTheSpecies) {
    Dino::GamePlayData data;
    // With eleven species the expected tiers follow (level - 1) / 11 + 1 in whole numbers: level
    // 11 gives 10 / 11 + 1 = 1, level 12 gives 11 / 11 + 1 = 2 and level 34 gives 33 / 11 + 1 = 4.
    data.enemyIDs = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    const std::pair<int, int> cases[] = {{1, 1}, {11, 1}, {12, 2}, {22, 2}, {23, 3}, {34, 4}};
    for (auto [level, tier] : cases) EXPECT_EQ(Dino::TierOf(data, level), tier) << "level " << level;
    // An empty species list has no length to wrap by, so it needs an answer of its own.
    EXPECT_EQ(Dino::TierOf(Dino::GamePlayData{}, 40), 1) << "no species: every level is the first tier";
}

TEST(ThreatTable, LooksBadgesAndWashes) {
    EXPECT_FALSE(Dino::LookOf(Threat::Edible).pulse);
    EXPECT_FALSE(Dino::LookOf(Threat::Dangerous).pulse);
    EXPECT_TRUE(Dino::LookOf(Threat::Deadly).pulse);
    // Dangerous and deadly labels are red: red well above green and blue.
    for (Threat t : {Threat::Dangerous, Threat::Deadly}) {
        const Engine::Color c = Dino::LookOf(t).text;
        EXPECT_GT(c.r, 0.9f);
        EXPECT_LT(c.g, 0.5f);
        EXPECT_LT(c.b, 0.5f);
    }
    // The first tier has no badge. Tiers 2 and 5 get one star per tier, while 9 is written as a
    // single star and the number to keep the label short.
    EXPECT_EQ(Dino::TierBadge(1), "");
    EXPECT_EQ(Dino::TierBadge(2), "\u2605\u2605");
    EXPECT_EQ(Dino::TierBadge(5), "\u2605\u2605\u2605\u2605\u2605");
    EXPECT_EQ(Dino::TierBadge(9), "\u26059");
    // Zero alpha means no wash, which leaves first-tier models in their own colours.
    EXPECT_EQ(Dino::TierWash(1).a, 0.0f);
    EXPECT_GT(Dino::TierWash(2).a, 0.0f);
    EXPECT_EQ(Dino::TierWash(60), Dino::TierWash(6)) << "every tier beyond the palette shares its last wash";
}

TEST(JuiceTable, StreakCalloutsAndPopupSizes) {
    // The neighbours on both sides of 5, 10 and 20 are listed so that an off-by-one in the callout
    // rule fails here.
    for (int s : {4, 6, 9, 11, 19, 21}) EXPECT_FALSE(Dino::ArenaJuice::IsStreakCallout(s)) << s;
    for (int s : {5, 10, 20}) EXPECT_TRUE(Dino::ArenaJuice::IsStreakCallout(s)) << s;
    EXPECT_LT(Dino::ArenaJuice::StreakSize(1), Dino::ArenaJuice::StreakSize(5));
    EXPECT_LT(Dino::ArenaJuice::StreakSize(5), Dino::ArenaJuice::StreakSize(12));
    EXPECT_EQ(Dino::ArenaJuice::StreakSize(15), Dino::ArenaJuice::StreakSize(400)) << "the growth stops";
}

class ThreatArenaTest : public GamePlayFixture {
protected:
    // Takes any component of the dinosaur, so it serves enemies and the player alike. Refresh
    // brings the marker up to date at once, without waiting for a frame.
    Dino::ThreatMarker* Marker(Engine::Component* dino) {
        auto* marker = dino->gameObject()->GetComponent<Dino::ThreatMarker>();
        EXPECT_NE(marker, nullptr);
        marker->Refresh();
        return marker;
    }
    // Tier-up callouts on show.
    int TierUps() const {
        int n = 0;
        // Passing false leaves out inactive popups, so finished callouts are not counted. rfind
        // with position 0 can match only at the start of the text, which makes it a prefix test.
        for (auto* popup : controller->_juice->gameObject()->GetComponentsInChildren<Dino::UITextDamage>(false))
            n += popup->txtCrit && popup->txtCrit->text.rfind("TIER UP!", 0) == 0 ? 1 : 0;
        return n;
    }
};

TEST_F(ThreatArenaTest, LabelsFollowThePlayersLevel) {
    // Level 9 places the two enemies at opposite ends of the table: 7 is below the player and
    // edible, 12 is three above and deadly.
    Start(9);
    Dino::DinoEnemy* food = Enemy(7, {-3, 0, 2});
    Dino::DinoEnemy* hatchling = Enemy(12, {3, 0, 2}); // a tier-2 hatchling: small but deadly
    Dino::ThreatMarker* foodMark = Marker(food);
    Dino::ThreatMarker* hatchMark = Marker(hatchling);
    EXPECT_EQ(foodMark->threat(), Threat::Edible);
    EXPECT_EQ(hatchMark->threat(), Threat::Deadly);
    EXPECT_EQ(hatchMark->tier(), 2);
    EXPECT_EQ(hatchling->txtLevel->color, Dino::LookOf(Threat::Deadly).text);
    ASSERT_TRUE(hatchMark->txtTier);
    EXPECT_EQ(hatchMark->txtTier->text, "\u2605\u2605");
    EXPECT_TRUE(hatchMark->txtTier->gameObject()->activeSelf());
    EXPECT_FALSE(foodMark->txtTier->gameObject()->activeSelf()) << "no badge on the first tier";

    controller->LevelUp(11);
    // No Marker() call follows this time: the markers have to notice the new level by themselves
    // during the frame.
    Frames(1);
    EXPECT_EQ(hatchMark->threat(), Threat::Dangerous) << "one level below: two hearts";
    EXPECT_EQ(food->txtLevel->color, Dino::LookOf(Threat::Edible).text);
    EXPECT_EQ(TierUps(), 0);
    controller->LevelUp(12);
    Frames(1);
    EXPECT_EQ(hatchMark->threat(), Threat::Equal);
    EXPECT_EQ(Marker(Me())->tier(), 2) << "the player's own model shows its tier";
    EXPECT_EQ(TierUps(), 1) << "the wrap round the species is a promotion";
    // Level 13 is still in tier 2, so the one callout found is the popup from level 12, still on
    // show.
    controller->LevelUp(13);
    EXPECT_EQ(TierUps(), 1) << "only the wrap itself";
}

TEST_F(ThreatArenaTest, ModelsOfALaterTierAreWashedAndPooledModelsForgetIt) {
    Start(1);
    Dino::DinoEnemy* strong = Enemy(12);
    Dino::DinoEnemy* plain = Enemy(1);
    // Both enemies load with the same argument, so the wash can only come from their levels, 12
    // and 1.
    strong->LoadModel(1);
    plain->LoadModel(1);
    ASSERT_TRUE(strong->subCharactor && strong->subCharactor->_skeAnim);
    ASSERT_TRUE(plain->subCharactor && plain->subCharactor->_skeAnim);
    EXPECT_TRUE(strong->subCharactor->_skeAnim->HasMaterialOverride());
    EXPECT_FALSE(plain->subCharactor->_skeAnim->HasMaterialOverride());
    // The same pooled hatchling lent again for a first-tier level shows its own colours.
    Dino::SubCharactor* model = strong->subCharactor.Get();
    strong->level = 1;
    strong->LoadModel(1);
    EXPECT_FALSE(model->_skeAnim->HasMaterialOverride());
}

TEST_F(ThreatArenaTest, ABiteShowsItsExpAndTheFifthBiteCallsTheStreak) {
    Start(1);
    // Each bite takes a fresh enemy of the player's own level, and five in a row reach the first
    // streak callout.
    for (int i = 0; i < 5; ++i) controller->EnemyAttacked(Enemy(1));
    std::vector<std::string> shown;
    for (auto* popup : controller->_juice->gameObject()->GetComponentsInChildren<Dino::UITextDamage>(false)) {
        // Every popup adds exactly one string: its crit text if that announces a streak, otherwise
        // its normal text. Five bites and one callout can therefore be counted separately from the
        // same list.
        const bool crit = popup->txtCrit && popup->txtCrit->text.find("STREAK") != std::string::npos;
        shown.push_back(crit ? popup->txtCrit->text : popup->txtNormal->text);
    }
    EXPECT_EQ(std::count(shown.begin(), shown.end(), "+10 EXP"), 5) << "one per bite";
    EXPECT_EQ(std::count(shown.begin(), shown.end(), "STREAK x5!"), 1);
}

} // namespace
