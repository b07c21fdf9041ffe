#pragma once
// LRank: the player among the fixed leaderboard (DatabaseController::_rank), ranked by total
// kills. Two ways in:
//   RankNow()  from the menu: a still view around the stored rank; the back button shows.
//   RankNew()  after a game: the new rank is computed from the total kills, stored, and shown
//              by scrolling the board from the old place to the new one under the player's
//              own row ("YOU"), which stays in the middle of the view; then next game and home.
//
// Geometry (template data, which the formulas need): itemCount rows fit the clipped view
// (7), half = itemCount / 2; rows stand itemRange apart from posStart = −half × itemRange
// upwards inside goRankContent, which rests at local y 0; uiRankMe is a sibling of
// goRankContent (both inside goRankAll), at local 0, the middle row of the view. Building
// walks entries from the worst rank shown upwards: row j is "RankItem_j". A one-row gap is
// left above the entry the player is placed above, and every entry from there down is shown one
// rank lower than its list place. RankNew scrolls goRankContent down until that gap lies under
// uiRankMe; a player in the top half of the board also moves goRankAll up, so no empty slot
// shows above rank 1. Every animation runs on real time.
//
// Buttons: goBtReset = next game, goBtHome = home, goBtBack = back. Each plays the click and
// asks for an interstitial (placements "UI_LRank_BtNext", "UI_LRank_BtHome", "UI_LRank_BtBack"),
// then closes the board and follows LRank::Routes (the round flow sets them; unset, next game
// prepares a game and home shows the main menu).

#include "framework/ui/ZuLayer.h"
#include "game/screens/UILRankItem.h"
#include "platform/engine/Ref.h"

#include <functional>
#include <optional>
#include <vector>

namespace Dino {

class LRank : public ZuSdk::ZuLayer {
public:
    // Where the buttons lead after the board has closed; an empty one takes the default.
    struct Routes {
        std::function<void()> nextGame; // default: GamePlayController::PrepareGame(false)
        std::function<void()> home;     // default: show "LMainMenu"
        std::function<void()> back;     // default: nothing (the menu lies below)
    };
    static Routes routes;

    int itemCount = 7;
    int itemMax = 24;
    float itemRange = 120;
    float posStart = -360;
    Engine::Ref<Engine::GameObject> goRankTemplate;
    Engine::Ref<Engine::GameObject> goRankContent;
    Engine::Ref<Engine::GameObject> goRankAll;
    Engine::Ref<UILRankItem> uiRankMe;
    Engine::Ref<Engine::GameObject> goBtReset;
    Engine::Ref<Engine::GameObject> goBtHome;
    Engine::Ref<Engine::GameObject> goBtBack;
    int newRank = 0;
    std::vector<Engine::Ref<UILRankItem>> uiRankItems; // row j is "RankItem_j"
    glm::vec3 posCache{0.0f};
    int rankOld = 0;   // FakeRank's stored rank
    int totalKill = 0; // FakeRank's total kills

    template <class B>
    static void Reflect(B& b) {
        b.template Inherit<ZuSdk::ZuLayer>();
        b.Field("itemCount", &LRank::itemCount)
            .Field("itemMax", &LRank::itemMax)
            .Field("itemRange", &LRank::itemRange)
            .Field("posStart", &LRank::posStart)
            .Field("goRankTemplate", &LRank::goRankTemplate)
            .Field("goRankContent", &LRank::goRankContent)
            .Field("goRankAll", &LRank::goRankAll)
            .Field("uiRankMe", &LRank::uiRankMe)
            .Field("goBtReset", &LRank::goBtReset)
            .Field("goBtHome", &LRank::goBtHome)
            .Field("goBtBack", &LRank::goBtBack)
            .Field("newRank", &LRank::newRank)
            .Field("uiRankItems", &LRank::uiRankItems)
            .Field("posCache", &LRank::posCache)
            .Field("rankOld", &LRank::rankOld)
            .Field("totalKill", &LRank::totalKill);
    }

    // The row at `index` of uiRankItems, else a new inactive row from the template under
    // goRankContent, appended. nullptr without a template.
    UILRankItem* CreateItem(int index);
    // The still view around the stored rank (no change to it).
    void RankNow();
    // The new rank from the total kills, stored and saved, revealed by the scroll. A total that
    // beats no entry keeps the stored rank.
    void RankNew();
    // Developer aid: the board as for a player with the template's totalKill and rankOld.
    void FakeRank();

    // Home: close, then routes.home.
    void BtCloseClickListener();
    // Back to what lies below: close, then routes.back.
    void BtBackClickListener();
    // Next game: close, then routes.nextGame.
    void BtOkClickListener();

    void StartLayer() override;
    void ShowLayer() override;
    void HideLayer() override;

private:
    // Builds rows j = 0, 1, … from list index `first` down to `last` (at most `maxRows`),
    // leaving the gap above the row of the player's list position `p`. Returns that row's
    // step; −1 when p lies past `first` (the gap below every row), nullopt when p lies above
    // `last` (no gap).
    std::optional<int> BuildRows(int first, int last, int maxRows, int p);
    // Stops the animations and puts the board back as it rests; hides every row.
    void ResetBoard();

    int rowsShown_ = 0;
};

} // namespace Dino
