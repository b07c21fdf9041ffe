// The ranking board with its real template over a 40-entry leaderboard: where the still view
// and the climb place every row and the player's own, the labels around the player, the stored
// rank, the real-time scroll and the buttons; and the kill records' tiles by level and tier.

#include "ScreensFixture.h"

#include "game/screens/LKill.h"
#include "game/screens/LRank.h"
#include "game/screens/ScreenHelpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

namespace DinoTest {
namespace {

using Dino::LKill;
using Dino::LRank;
using Dino::UILKillItem;
using Dino::UILRankItem;

constexpr int kEntries = 40;

// Gives each test a fixed board: entry i has 4000 - 100 * i points, the name N and its index, and
// list rank i + 1, down to N39 with 100 points. The expected ranks and names below follow from
// these numbers. Rows() and MeStep() turn positions into whole row steps from the middle of the
// view, upward positive, so the tests do not depend on the row height.
class RankTest : public ScreensFixture {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        auto& rows = Dino::DatabaseController::_rank.Get().datas;
        rows.clear();
        for (int i = 0; i < kEntries; ++i) {
            Dino::RankItem row;
            row.point = 4000 - 100 * i;
            row.name = "N" + std::to_string(i);
            row.country = i % 2 ? "VN" : "FR";
            rows.push_back(row);
        }
        // Empty routes leave the board its built-in actions, which the test of the default next
        // game relies on.
        LRank::routes = {};
    }
    void TearDown() override {
        // The routes are static, and a test's callbacks capture its locals by reference; left in
        // place they would dangle once the test has ended.
        LRank::routes = {};
        ScreensFixture::TearDown();
    }
    static Dino::UserData& User() { return *Dino::DatabaseController::_user; }
    LRank* Open() {
        auto* board = Show<LRank>("LRank");
        Frames(4); // opened
        return board;
    }
    // The shown rows by their height in the view (the board's rows plus its scroll): label and name.
    struct Row {
        std::string rank, name;
    };
    // With an itemRange of 100, a row at 500 under a scroll of -300 stands at 200, which is step
    // 2. The map is ordered by step, so its first entry is the lowest row shown.
    static std::map<int, Row> Rows(const LRank& board) {
        std::map<int, Row> out;
        const float scroll = board.goRankContent->transform()->localPosition().y;
        for (const auto& ref : board.uiRankItems) {
            const UILRankItem* row = ref.Get();
            // Rows kept for reuse stay in the list while hidden; counting them could report two
            // rows at one step.
            if (!row || !row->gameObject()->activeSelf()) continue;
            const float y = row->transform()->localPosition().y + scroll;
            const int step = int(std::lround(y / board.itemRange));
            EXPECT_NEAR(y, step * board.itemRange, 0.01f) << "rows stand on whole steps";
            EXPECT_FALSE(out.count(step)) << "two rows at step " << step;
            out[step] = {row->txtRank->text, row->txtName->text};
        }
        return out;
    }
    // The player's row does not move with the scrolled content, so no scroll is added here, unlike
    // in Rows().
    static int MeStep(const LRank& board) {
        return int(std::lround(board.uiRankMe->transform()->localPosition().y / board.itemRange));
    }
    // Every row around the player (the view's seven steps) is labelled by its distance from the
    // player's row, and shows the entry of that rank: the one above the player's place, or
    // the one below it, one rank lower than its list place.
    static void ExpectRanksAround(const LRank& board, int rank, int meStep) {
        // The player takes a place in the list, which shifts the entries below by one. For rank 20
        // at step 0, step 2 is labelled 18 and shows index 17, while step -1 is labelled 21 and
        // shows index 19.
        const auto rows = Rows(board);
        EXPECT_FALSE(rows.count(meStep)) << "the player's row stands in a gap";
        for (const auto& [step, row] : rows) {
            // Rows outside the seven visible steps are not held to this rule, as a climb may leave
            // some there.
            if (step < -3 || step > 3) continue;
            const int label = rank - (step - meStep);
            EXPECT_EQ(row.rank, "#" + std::to_string(label)) << "step " << step;
            const int index = label < rank ? label - 1 : label - 2;
            EXPECT_EQ(row.name, "N" + std::to_string(index)) << "step " << step;
        }
    }
    static bool Active(const Engine::Ref<Engine::GameObject>& o) { return o && o->activeSelf(); }
};

TEST_F(RankTest, StillViewPlacesThePlayerAmongTheEntries) {
    struct Case {
        int rank;
        int meStep;          // the player's row, from the middle of the view
        int lowest, highest; // steps of the rows shown
    };
    // The player stands in the middle, at step 0, unless the list ends within the view. Near the
    // top the row moves up to close the gap: rank 3 stands at 1, rank 2 at 2, rank 1 at 3. Near
    // the end it moves down: rank 40 stands at -2, with N39, labelled 41, on the lowest step.
    const std::vector<Case> cases = {
        {1, 3, -3, 2}, // entries 5 … 0 labelled 7 … 2, the player on top
        {2, 2, -3, 3},   {3, 1, -3, 3}, {4, 0, -3, 3}, {20, 0, -3, 3}, {39, -1, -3, 3}, // one entry below the player
        {40, -2, -3, 3}, // the last entry below the player
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rank);
        User().rank = c.rank;
        User().totalKill = 1234;
        LRank* board = Open();
        ASSERT_NE(board, nullptr);
        board->RankNow();
        EXPECT_EQ(MeStep(*board), c.meStep);
        EXPECT_EQ(board->uiRankMe->txtRank->text, "#" + std::to_string(c.rank));
        EXPECT_EQ(board->uiRankMe->txtName->text, "YOU");
        EXPECT_EQ(board->uiRankMe->txtScore->text, "1234");
        const auto rows = Rows(*board);
        // Six entries and the gap for the player's own row fill the seven steps of the view.
        ASSERT_EQ(rows.size(), 6u);
        EXPECT_EQ(rows.begin()->first, c.lowest);
        EXPECT_EQ(rows.rbegin()->first, c.highest);
        ExpectRanksAround(*board, c.rank, c.meStep);
        if (c.rank == 1) {
            // The player is at step 3, six above this row, so the label is 1 + 6 = 7 and the index
            // 7 - 2 = 5.
            EXPECT_EQ(rows.at(-3).rank, "#7");
            EXPECT_EQ(rows.at(-3).name, "N5");
            EXPECT_EQ(rows.at(2).rank, "#2");
        }
        EXPECT_TRUE(Active(board->goBtBack));
        EXPECT_FALSE(Active(board->goBtReset));
        EXPECT_EQ(User().rank, c.rank) << "the still view stores nothing";
        board->Close();
        Frames(5);
    }
}

TEST_F(RankTest, ClimbScrollsTheNewPlaceUnderThePlayerAndStoresIt) {
    struct Case {
        const char* what;
        int rankBefore;
        double kills;
        int newRank;
        float boardRaise; // goRankAll's rise, in rows
    };
    // The new rank is one more than the number of entries with more points than the kills. For
    // 3550 these are 4000 down to 3600, five entries, so rank 6; 3000 ties with N10 and takes
    // place 11 above it. The last number moves the whole board up when the player ends near the
    // top: 2 rows for rank 2, 3 rows for rank 1.
    const std::vector<Case> cases = {
        {"tie places above the entry", 40, 3000, 11, 0},
        {"climb longer than itemMax rows", 40, 3550, 6, 0},
        {"into the top half", 30, 3950, 2, 2},
        {"to the top", 12, 4000, 1, 3},
        {"a small step", 25, 2520, 16, 0},
        {"beyond the list before", 45, 2050, 21, 0},
    };
    // A scroll driven by scaled time would stand still here, and the buttons that wait for its end
    // would not appear.
    Engine::Time::SetTimeScale(0); // after a game the board opens over a paused one
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        User().rank = c.rankBefore;
        User().totalKill = c.kills;
        LRank* board = Open();
        board->RankNew();
        // Checked before a frame has run since RankNew(): neither the result nor the stored rank
        // waits for the scroll, so a board closed halfway keeps the climb.
        EXPECT_EQ(board->newRank, c.newRank);
        EXPECT_EQ(User().rank, c.newRank) << "stored at once";
        EXPECT_FLOAT_EQ(board->uiRankMe->transform()->localScale().x, 1.1f);
        EXPECT_FALSE(Active(board->goBtReset));
        // The number of rows built stays bounded however far the climb goes, even from 40 to 6.
        EXPECT_LE(int(board->uiRankItems.size()), board->itemMax + 1);
        // 8 frames fall within the scroll and 23 in all lie past its end. A change to the scroll's
        // length needs both counts checked again.
        Frames(8);
        EXPECT_FALSE(Active(board->goBtHome)) << "buttons wait for the scroll";
        Frames(15);
        EXPECT_TRUE(Active(board->goBtReset));
        EXPECT_TRUE(Active(board->goBtHome));
        EXPECT_FALSE(Active(board->goBtBack));
        EXPECT_FLOAT_EQ(board->uiRankMe->transform()->localScale().x, 1.0f);
        // Inside the board the player always ends at step 0 after a climb; the rise near the top
        // is applied to goRankAll, so the place in the view is this step plus the raise.
        EXPECT_EQ(MeStep(*board), 0);
        EXPECT_EQ(board->uiRankMe->txtRank->text, "#" + std::to_string(c.newRank));
        EXPECT_NEAR(board->goRankAll->transform()->localPosition().y, c.boardRaise * board->itemRange, 0.01f);
        ExpectRanksAround(*board, c.newRank, 0);
        // Risen, the board shows rank 1 in the view's top slot: no empty slot above it.
        if (c.boardRaise > 0) {
            const int raise = int(c.boardRaise);
            if (c.newRank == 1) {
                EXPECT_EQ(MeStep(*board) + raise, 3);
            } else {
                // Rows() measures inside the raised board, so the view's top slot, 3, is found at
                // 3 - raise. For rank 2, raised by 2, the entry labelled #1 stands at step 1.
                const auto rows = Rows(*board);
                ASSERT_TRUE(rows.count(3 - raise));
                EXPECT_EQ(rows.at(3 - raise).rank, "#1");
            }
        }
        board->Close();
        Frames(5);
    }
}

TEST_F(RankTest, BeatingNobodyKeepsTheStoredRank) {
    Engine::Time::SetTimeScale(0);
    // One rank within the list and one past its end; neither may change, as 20 kills pass no
    // entry.
    for (const int stored : {40, 45}) {
        SCOPED_TRACE(stored);
        User().rank = stored;
        User().totalKill = 20; // the last entry has 100
        LRank* board = Open();
        board->RankNew();
        EXPECT_EQ(board->newRank, stored) << "not the 0 a fresh board holds";
        EXPECT_EQ(User().rank, stored);
        Frames(25);
        EXPECT_EQ(board->uiRankMe->txtRank->text, "#" + std::to_string(stored));
        // The rows are checked one by one because the distance rule does not hold for 45: the row
        // above the player carries its list place, #40, not 45 - 1 = 44.
        const auto rows = Rows(*board);
        EXPECT_FALSE(rows.count(0)) << "the player's row stands in a gap";
        if (stored == 40) {
            // Where the store put a new player: just above the last entry.
            ASSERT_TRUE(rows.count(-1) && rows.count(1));
            EXPECT_EQ(rows.at(-1).name, "N39");
            EXPECT_EQ(rows.at(-1).rank, "#41");
            EXPECT_EQ(rows.at(1).name, "N38");
            EXPECT_EQ(rows.at(1).rank, "#39");
        } else {
            // Placed past the list: every entry above the player, in list order.
            EXPECT_FALSE(rows.count(-1));
            ASSERT_TRUE(rows.count(1) && rows.count(2));
            EXPECT_EQ(rows.at(1).name, "N39");
            EXPECT_EQ(rows.at(1).rank, "#40");
            EXPECT_EQ(rows.at(2).name, "N38");
        }
        board->Close();
        Frames(5);
    }
}

TEST_F(RankTest, RowsAreBuiltOnceAndReused) {
    User().rank = 40;
    User().totalKill = 3550;
    LRank* board = Open();
    board->RankNew();
    // Rows are named by their index, so the first and last names confirm the numbering, and the
    // count is the reference for the second opening.
    const size_t built = board->uiRankItems.size();
    EXPECT_EQ(board->uiRankItems.front()->gameObject()->name(), "RankItem_0");
    EXPECT_EQ(board->uiRankItems.back()->gameObject()->name(), "RankItem_" + std::to_string(built - 1));
    Frames(25);
    board->Close();
    Frames(5);
    for (const auto& row : board->uiRankItems) EXPECT_FALSE(row->gameObject()->activeSelf()) << "hidden with the board";
    EXPECT_FLOAT_EQ(board->goRankContent->transform()->localPosition().y, 0) << "back at rest";

    // The first climb stored rank 6. Without setting 40 again the second one would start there and
    // cover other rows, and an equal count would prove nothing about reuse.
    User().rank = 40;
    LRank* again = Open();
    // Showing the board again returns the same object, which is why its rows can outlive a close.
    ASSERT_EQ(again, board);
    again->RankNew();
    EXPECT_EQ(again->uiRankItems.size(), built) << "the same window builds no row";
}

TEST_F(RankTest, ButtonsCloseAndFollowTheRoutes) {
    struct Case {
        const char* button;
        const char* placement;
        int route; // 0 next game, 1 home, 2 back
    };
    const std::vector<Case> cases = {
        {"BtNext", "UI_LRank_BtNext", 0}, {"BtHome", "UI_LRank_BtHome", 1}, {"BtBack", "UI_LRank_BtBack", 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // The routes refer to this array, which lives for one pass; the next pass replaces all
        // three before it presses anything.
        int calls[3] = {0, 0, 0};
        LRank::routes.nextGame = [&calls] { ++calls[0]; };
        LRank::routes.home = [&calls] { ++calls[1]; };
        LRank::routes.back = [&calls] { ++calls[2]; };
        User().rank = 20;
        User().totalKill = 2200;
        LRank* board = Open();
        // The back button belongs to the still view, the other two appear after a climb. Here 2200
        // kills tie with N18, so the climb goes from 20 to 19.
        if (c.route == 2)
            board->RankNow();
        else
            board->RankNew();
        Frames(25);
        AllowInterstitial();
        // The button is found by its path in the template, so renaming an object there breaks this
        // line.
        Press(board->gameObject()->transform()->Find(std::string("Content/Buttons/") + c.button)->gameObject());
        // Checked before another frame runs: the route is followed on the press itself, without
        // waiting for the interstitial to end, and the other two stay uncalled.
        for (int r = 0; r < 3; ++r) EXPECT_EQ(calls[r], r == c.route ? 1 : 0);
        Frames(1);
        EXPECT_EQ(Showing(), Engine::AdFormat::Interstitial) << c.placement;
        Decide(Engine::AdOutcome::Grant);
        Frames(5);
        EXPECT_FALSE(board->gameObject()->activeSelf());
    }
}

TEST_F(RankTest, NextGameByDefaultPreparesAGame) {
    User().rank = 20;
    User().totalKill = 2200;
    LRank* board = Open();
    board->RankNew();
    // Waits out the scroll, because the button pressed next is hidden until then.
    Frames(25);
    Press(board->goBtReset.Get());
    Frames(5);
    EXPECT_NE(ZuSdk::ZuLayerController::Instance()->GetLayer("LGamePlay"), nullptr) << "the HUD of the next game";
}

class KillTest : public RankTest {
protected:
    // Gives each level three times its number in kills, so level 4 gets 12 and a tile showing
    // another level's count is noticed. UpdateKill() adds to the stored counts, so tests clear
    // them first. The 100 passed beside them is not their sum.
    void Records(int upToLevel) {
        std::map<int, double> kills;
        for (int level = 1; level <= upToLevel; ++level) kills[level] = level * 3;
        Dino::DatabaseController::Instance()->UpdateKill(100, kills);
    }
    static bool Eaten(const UILKillItem& tile) { return tile.goKill->activeSelf(); }
};

TEST_F(KillTest, OneTilePerLevelGreyUntilEatenColouredByCycle) {
    // Twelve places with id 1 in two of them: a cycle is counted by places, not by different ids,
    // so level 12 still belongs to the first cycle.
    controller->_data->enemyIDs = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 1};
    struct Case {
        int recordsUpTo;
        size_t tiles;
    };
    // The tile counts fit the larger of one full cycle and three levels past the highest record: 4
    // + 3 = 7 stays under 12, while 15 + 3 gives 18.
    for (const Case c : {Case{4, 12}, Case{15, 18}}) {
        SCOPED_TRACE(c.recordsUpTo);
        // Without this the second pass would add to the first, and level 1 would show 6 kills
        // instead of 3.
        User().kills.clear();
        Records(c.recordsUpTo);
        auto* layer = Show<LKill>("LKill");
        Frames(4);
        ASSERT_EQ(layer->uiItems.size(), c.tiles);
        int shown = 0;
        for (const auto& ref : layer->uiItems) shown += ref->gameObject()->activeSelf() ? 1 : 0;
        EXPECT_EQ(size_t(shown), c.tiles);
        for (size_t i = 0; i < c.tiles; ++i) {
            const UILKillItem& tile = *layer->uiItems[i];
            const int level = int(i) + 1;
            SCOPED_TRACE(level);
            EXPECT_EQ(tile.gameObject()->name(), "KillItem_" + std::to_string(i));
            EXPECT_EQ(tile.txtLevel->text, "Lv." + std::to_string(level));
            EXPECT_EQ(tile.imgIcon->sprite.path, Dino::DinoIconForLevel(level));
            if (level <= c.recordsUpTo) {
                EXPECT_TRUE(Eaten(tile));
                EXPECT_EQ(tile.txtKill->text, std::to_string(level * 3));
                EXPECT_EQ(tile.imgIcon->color, Engine::Color(1, 1, 1, 1));
                // Colour 0 is kept for levels not yet eaten, so the first cycle uses 1. Level 13
                // is the first of the second cycle and uses 2.
                const size_t tier = level <= 12 ? 1 : 2; // the second cycle of twelve species
                EXPECT_EQ(tile.imgBackground->color, layer->cBgs[tier]);
                EXPECT_EQ(tile.imgBackgroundTitle->color, layer->cBg2s[tier]);
                EXPECT_EQ(tile.imgBackgroundBootom->color, layer->cBg2s[tier]);
            } else {
                EXPECT_FALSE(Eaten(tile));
                EXPECT_EQ(tile.imgIcon->color, layer->cDisable);
                EXPECT_EQ(tile.imgBackground->color, layer->cBgs[0]);
                EXPECT_EQ(tile.imgBackgroundBootom->color, layer->cBg2s[0]);
            }
        }
        // The total is not reset between the passes, so the label is compared with the record and
        // not with a fixed number.
        EXPECT_EQ(layer->txtTotalKill->text, Dino::FormatF0(User().totalKill));
        layer->Close();
        Frames(5);
    }
}

TEST_F(KillTest, LateCyclesShareTheLastColour) {
    controller->_data->enemyIDs = {1, 2};
    User().kills.clear();
    Records(14); // cycles 0 … 6 of two species
    auto* layer = Show<LKill>("LKill");
    Frames(4);
    // Index 13 is level 14, in cycle 13 / 2 = 6. Counting on from colour 1 that would be 7, and
    // the tile is expected to take the last colour of the list.
    const size_t last = layer->cBgs.size() - 1;
    EXPECT_EQ(layer->uiItems[0]->imgBackground->color, layer->cBgs[1]);
    EXPECT_EQ(layer->uiItems[2]->imgBackground->color, layer->cBgs[2]);
    EXPECT_EQ(layer->uiItems[13]->imgBackground->color, layer->cBgs[last]);
    // Three levels past the highest record, 14 + 3, as one cycle of two species is shorter.
    EXPECT_EQ(layer->uiItems.size(), 17u);
}

TEST_F(KillTest, ATileTurnsEatenOnTheNextShowAndCountsRefresh) {
    controller->_data->enemyIDs = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 1};
    User().kills.clear();
    Records(2);
    auto* layer = Show<LKill>("LKill");
    Frames(4);
    // Tiles are indexed from zero, so index 4 is level 5, which has no record yet.
    EXPECT_FALSE(Eaten(*layer->uiItems[4]));
    layer->Close();
    Frames(5);
    // Recorded while the layer is closed: level 1 goes from 3 to 7 and level 5 gets its first 3.
    // Three levels past 5 is 8, still within the twelve tiles, so none is added.
    Dino::DatabaseController::Instance()->UpdateKill(7, {{1, 4}, {5, 3}});
    auto* again = Show<LKill>("LKill");
    // The layer object is reused, so the tiles have to be brought up to date when it is shown and
    // not just when they are built.
    ASSERT_EQ(again, layer);
    Frames(4);
    EXPECT_EQ(again->uiItems.size(), 12u) << "no new tiles";
    EXPECT_TRUE(Eaten(*again->uiItems[4]));
    EXPECT_EQ(again->uiItems[4]->txtKill->text, "3");
    EXPECT_EQ(again->uiItems[4]->imgBackground->color, again->cBgs[1]);
    EXPECT_EQ(again->uiItems[0]->txtKill->text, "7") << "3 + 4";
}

} // namespace
} // namespace DinoTest
