// Frenzy scheduling: the warning 5 s ahead, the arena emptying before the big frenzies, the
// kinds locked below frenzyUnlock, and when the next countdown starts.

#include "GamePlayFixture.h"

#include <algorithm>

using namespace DinoTest;
using Dino::FrenzyType;

namespace {

class GameFrenzyTest : public GamePlayFixture {
protected:
    void SetUp() override {
        GamePlayFixture::SetUp();
        // Eight seconds leave 3 s of normal play before the warning at 5 s and keep a whole
        // countdown down to 80 frames. The base SetUp has to run first, since the controller is
        // used here.
        controller->_data->tFrenzy = 8;
    }
    // Runs frames while the countdown is above `limit`; the most enemies seen after the
    // warning; false when that took too long.
    bool RunUntilCountdown(float limit, size_t* mostEnemiesAfterWarning = nullptr) {
        // 400 frames of 0.1 s are 40 s, five full countdowns, so a countdown that stands still
        // ends in false instead of an endless loop.
        for (int i = 0; i < 400; ++i) {
            if (controller->game.timeFreenzy.Remaining() <= limit) return true;
            Frames(1);
            // Counted after the frame and only from 5 s down, so a larger crowd from before the
            // warning does not enter the maximum.
            if (mostEnemiesAfterWarning && controller->game.timeFreenzy.Remaining() <= 5)
                *mostEnemiesAfterWarning = std::max(*mostEnemiesAfterWarning, controller->enemies.size());
        }
        return false;
    }
};

TEST_F(GameFrenzyTest, WarningFiresOnceAndBigFrenziesEmptyTheArenaFirst) {
    struct Case {
        FrenzyType kind;
        bool stopsSpawning;
    };
    const Case cases[] = {{FrenzyType::CRAZY_DINO, false},
                          {FrenzyType::METEOR_RAIN, true},
                          {FrenzyType::DINO_CIRCLE, true},
                          {FrenzyType::DINO_BOSS, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.kind));
        // A list of one kind leaves the draw no choice. It is set before Start because the first
        // kind is already picked there.
        controller->_data->frenzies = {c.kind};
        Start(1);
        // Drops what was recorded before, so that the size checks below count the warnings of this
        // row alone.
        Hud()->frenzyShown.clear();
        ASSERT_TRUE(RunUntilCountdown(5));
        ASSERT_EQ(Hud()->frenzyShown, std::vector<FrenzyType>{c.kind});
        EXPECT_EQ(controller->game.stopSpwam, c.stopsSpawning);
        // Enemies that are already walking may finish their way. Only growth beyond this number
        // would show a new spawn.
        const size_t atWarning = controller->enemies.size();
        size_t most = atWarning;
        // The count ends at 0.5 s, before the frenzy itself starts and can bring enemies of its
        // own.
        ASSERT_TRUE(RunUntilCountdown(0.5f, &most));
        Frames(6); // past 0: the frenzy starts
        EXPECT_EQ(Hud()->frenzyShown.size(), 1u) << "the warning fires once";
        if (c.stopsSpawning) {
            EXPECT_LE(most, atWarning) << "no regular spawn in the last 5 s";
        }
        controller->EndGame();
    }
}

TEST_F(GameFrenzyTest, CrazyDinoRestartsTheCountdownAtOnceOthersWhenTheyEnd) {
    controller->_data->frenzies = {FrenzyType::CRAZY_DINO};
    Start(1);
    controller->game.timeSpwanNext.Start(100); // only the frenzy spawns in this frame
    const size_t before = controller->enemies.size();
    // Less than one frame of 0.1 s is left, so the next frame takes the countdown past 0 and
    // starts the frenzy.
    controller->game.timeFreenzy.Start(0.05f);
    Frames(1);
    EXPECT_FLOAT_EQ(controller->game.timeFreenzy.Remaining(), 8);
    EXPECT_EQ(controller->enemies.size(), before + controller->goSpwamPos.size()) << "one enemy per spawn point";
    controller->EndGame();

    controller->_data->frenzies = {FrenzyType::METEOR_RAIN};
    Start(1);
    controller->game.timeFreenzy.Start(0.05f);
    Frames(1);
    // Unlike CRAZY_DINO, this kind leaves the countdown spent and regular spawning stopped.
    // FrenzyEnded has to be called to set the countdown back to 8 and let enemies come again.
    EXPECT_LE(controller->game.timeFreenzy.Remaining(), 0);
    EXPECT_TRUE(controller->game.stopSpwam);
    controller->FrenzyEnded();
    EXPECT_FLOAT_EQ(controller->game.timeFreenzy.Remaining(), 8);
    EXPECT_FALSE(controller->game.stopSpwam);
}

TEST_F(GameFrenzyTest, KindsStayLockedBelowFrenzyUnlockAndOpenMidGame) {
    Kelvo::RemoteConfig::CONFIG.frenzyUnlock = 3;
    controller->_data->frenzies = {FrenzyType::METEOR_RAIN, FrenzyType::DINO_CIRCLE, FrenzyType::DINO_BOSS};
    Start(1);
    EXPECT_EQ(controller->game.frenzyLast, FrenzyType::METEOR_RAIN);
    EXPECT_TRUE(controller->game.frenzyList.empty());
    // Three starts in a row all give the first entry and leave the bag unused, so the lock holds
    // for each start and not just for the pick made by Start.
    for (int i = 0; i < 3; ++i) {
        controller->FrenzyStart();
        EXPECT_EQ(controller->game.frenzyLast, FrenzyType::METEOR_RAIN) << "entry 0 while locked";
        controller->FrenzyEnded();
    }
    controller->UpdateKill(1, 3); // lifetime 0 + this game's 3 reach the threshold
    std::vector<FrenzyType> seen;
    // The order is drawn, so twelve starts give both kinds that were locked plenty of chances to
    // turn up.
    for (int i = 0; i < 12; ++i) {
        controller->FrenzyStart();
        seen.push_back(controller->game.frenzyLast);
        // Three kinds without the one just drawn leave two. Since the last kind is missing from
        // the bag, the next draw cannot repeat it.
        EXPECT_EQ(controller->game.frenzyList.size(), 2u) << "the bag holds the other kinds";
        controller->FrenzyEnded();
    }
    for (size_t i = 1; i < seen.size(); ++i) EXPECT_NE(seen[i], seen[i - 1]) << "a kind never follows itself";
    EXPECT_NE(std::find(seen.begin(), seen.end(), FrenzyType::DINO_CIRCLE), seen.end());
    EXPECT_NE(std::find(seen.begin(), seen.end(), FrenzyType::DINO_BOSS), seen.end());
}

TEST_F(GameFrenzyTest, WarningForcesTheNextBonusKind) {
    struct Case {
        FrenzyType kind;
        bool timedBonusRunning;
        Dino::BonusType forced;
    };
    // METEOR_RAIN and DINO_BOSS ask for the shield, DINO_CIRCLE for nothing. The last row repeats
    // the rain with a timed bonus running, and then nothing is forced either.
    const Case cases[] = {{FrenzyType::METEOR_RAIN, false, Dino::BonusType::IMMORTAL},
                          {FrenzyType::DINO_BOSS, false, Dino::BonusType::IMMORTAL},
                          {FrenzyType::DINO_CIRCLE, false, Dino::BonusType::NONE},
                          {FrenzyType::METEOR_RAIN, true, Dino::BonusType::NONE}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.kind));
        controller->_data->frenzies = {c.kind};
        Start(1);
        if (c.timedBonusRunning) controller->EatBonus(Dino::BonusType::EXP_X2, 20);
        // Just above the warning mark: one frame of 0.1 s takes 5.05 to 4.95, so the warning fires
        // in exactly this frame.
        controller->game.timeFreenzy.Start(5.05f);
        // With 8 s to go, a remainder of at most 0.25 s can only mean that the warning pulled the
        // next bonus forward.
        controller->game.bonusTimeNext.Start(8);
        Frames(1);
        EXPECT_EQ(controller->game.fixedNextBonus, c.forced);
        if (c.forced != Dino::BonusType::NONE) {
            EXPECT_LE(controller->game.bonusTimeNext.Remaining(), 0.25f);
        }
        controller->EndGame();
    }
}

TEST_F(GameFrenzyTest, CrazyDinoWarningForcesBoomOrGiantForm) {
    controller->_data->frenzies = {FrenzyType::CRAZY_DINO};
    int boom = 0, giant = 0;
    // The forced kind is drawn at random, so one game proves little. Over 20 games the sum of 20
    // rules out any third outcome, and the two checks after it require that both kinds occur.
    for (int i = 0; i < 20; ++i) {
        Start(1);
        controller->game.timeFreenzy.Start(5.05f);
        Frames(1);
        boom += controller->game.fixedNextBonus == Dino::BonusType::BOOM;
        giant += controller->game.fixedNextBonus == Dino::BonusType::LEVEL_MAX;
        EXPECT_LE(controller->game.bonusTimeNext.Remaining(), 1.0f);
        controller->EndGame();
    }
    EXPECT_EQ(boom + giant, 20);
    EXPECT_GT(boom, 0);
    EXPECT_GT(giant, 0);
}

} // namespace
