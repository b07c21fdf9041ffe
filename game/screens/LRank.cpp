/*
 * Places the player in the leaderboard, fills a window of reusable rows around that place and
 * lines up the player's own row with the gap left for it. RankNow and RankNew share BuildRows and
 * turn the step it returns into a height: the first moves the player's row to the gap, the second
 * scrolls the gap to the row. StartLayer must have run before either, since it empties the row
 * pool and records the resting position that ResetBoard restores. ResetBoard runs on hiding, so
 * the next scroll starts from rest.
 */
#include "game/screens/LRank.h"

#include "framework/ui/ZuLayerController.h"
#include "game/data/DatabaseController.h"
#include "game/play/GameAudio.h"
#include "game/play/GameNames.h"
#include "game/play/GamePlayController.h"
#include "game/screens/ScreenButtons.h"
#include "game/screens/ScreenHelpers.h"
#include "platform/engine/Instantiate.h"
#include "platform/tween/Tween.h"
#include "sdk/KelvoAdsSdk.h"

#include <algorithm>
#include <string>
#include <utility>

namespace Dino {
namespace {

constexpr float kScrollSeconds = 1.5f, kSettleDelay = 0.1f, kSettleSeconds = 0.3f;
constexpr float kMeRaised = 1.1f; // the player's row, larger while the board scrolls
constexpr int kNowRows = 6;       // rows of the still view: two below the player, three above

// Index 0 is rank 1. RankNew's search needs the points to fall from there on, because it stops at
// the first entry beaten and takes all later ones as beaten too.
const std::vector<RankItem>& Entries() { return DatabaseController::_rank.Get().datas; }

std::string Country() {
    const UserData* user = DatabaseController::_user.Get().get();
    return user && user->country ? *user->country : std::string();
}

// A set route replaces the fallback rather than adding to it. With neither, closing the board is
// all that happens.
void Leave(LRank& board, std::string_view placement, const std::function<void()>& route, void (*fallback)()) {
    PlayGameSound("sfx_buttonclick");
    Kelvo::KelvoAdsSdk::ShowInterstitial(std::string(placement));
    const std::function<void()> next = route; // a route may replace the routes
    board.Close();
    if (next)
        next();
    else if (fallback)
        fallback();
}

} // namespace

LRank::Routes LRank::routes;

UILRankItem* LRank::CreateItem(int index) {
    if (index >= 0 && size_t(index) < uiRankItems.size())
        if (UILRankItem* row = uiRankItems[size_t(index)].Get()) return row;
    if (!goRankTemplate || !goRankContent) return nullptr;
    Engine::GameObject* made = Engine::Instantiate(*goRankTemplate, goRankContent->transform());
    UILRankItem* row = made ? made->GetComponent<UILRankItem>() : nullptr;
    if (!row) return nullptr;
    // Hidden until BuildRows has loaded and placed it, so the bare template row is not seen.
    made->SetActive(false);
    made->SetName("RankItem_" + std::to_string(uiRankItems.size()));
    uiRankItems.emplace_back(row);
    return row;
}

// Example with the defaults and 50 entries, called with first 11, maxRows 6 and p 9: indices 11,
// 10 and 9 stand at −360, −240 and −120 with ranks 13, 12 and 11. Height 0 stays free for rank 10,
// and indices 8, 7 and 6 follow at 120, 240 and 360 with ranks 9, 8 and 7. The result is 2.
std::optional<int> LRank::BuildRows(int first, int last, int maxRows, int p) {
    const std::vector<RankItem>& entries = Entries();
    // An empty list makes this −1, so the loop does not run.
    first = std::min(first, int(entries.size()) - 1);
    last = std::max(last, 0);
    std::optional<int> gap;
    // In this case every row moves up one slot, which leaves the lowest slot, at posStart, to the
    // player.
    bool passed = p > first; // the player stands below every row built
    if (passed) gap = -1;
    int j = 0;
    for (int k = first; k >= last && j < maxRows; --k, ++j) {
        UILRankItem* row = CreateItem(j);
        if (!row) break;
        const RankItem& e = entries[size_t(k)];
        // Entries from the player's place down are one rank lower: the player stands above them.
        row->Load(e.country, e.name, k + 1 + (k >= p ? 1 : 0), e.point);
        const float y = posStart + itemRange * float(j + (passed ? 1 : 0));
        row->transform()->SetLocalPosition({0, y, 0});
        row->gameObject()->SetActive(true);
        // The entry at p is the last one below the gap; rows built after it stand one slot higher.
        if (k == p) {
            gap = j;
            passed = true;
        }
    }
    // Rows left from a longer build stay hidden.
    for (int r = j; r < rowsShown_ && size_t(r) < uiRankItems.size(); ++r)
        if (UILRankItem* row = uiRankItems[size_t(r)].Get()) row->gameObject()->SetActive(false);
    // Remembered so that a shorter build next time knows which rows to hide.
    rowsShown_ = j;
    return gap;
}

void LRank::RankNow() {
    const UserData* user = DatabaseController::_user.Get().get();
    const int n = int(Entries().size());
    if (!user || n == 0) {
        // With nobody to place, the back button must still appear, or the player could not leave
        // by it.
        SetActive(goBtBack, true);
        return;
    }
    const int R = user->rank;
    // The clamp serves only the layout. The label below shows the stored rank as it is, even when
    // it lies outside the list.
    const int p = std::clamp(R - 1, 0, n - 1);
    // From rank 4 on, two entries lie below the player, which puts the row in the middle. Nearer
    // the top the window stays on indices 5 to 0 and the row climbs instead: rank 1 gives step 5
    // and height 120 × (5 − 2) = 360, the top slot.
    const int first = p + 2 <= 4 ? 5 : std::min(p + 2, n - 1);
    const std::optional<int> step = BuildRows(first, 0, kNowRows, p);
    // Steps of the still view count from −2, so the player's row lies at that step's height.
    const float y = step ? itemRange * float(*step - 2) : 3 * itemRange;
    if (uiRankMe) {
        uiRankMe->transform()->SetLocalPosition({0, y, 0});
        uiRankMe->Load(Country(), "YOU", R, user->totalKill);
    }
    SetActive(goBtBack, true);
}

// Example with the defaults and 100 entries: stored rank 40, and the kills first beat index 19.
// Then newRank is 20, the window runs from index 39 up to 15, the gap step is 20, and c = −360 +
// 120 × 21 = 2160, so the content slides down by 2160.
void LRank::RankNew() {
    UserData* user = DatabaseController::_user.Get().get();
    const std::vector<RankItem>& entries = Entries();
    const int n = int(entries.size());
    if (!user) return;
    const double P = user->totalKill;
    const int R = user->rank;
    const int half = itemCount / 2;

    // A tie places the player above the entry.
    const auto beaten =
        std::find_if(entries.begin(), entries.end(), [P](const RankItem& e) { return P >= double(e.point); });
    int p = 0;
    if (beaten != entries.end()) {
        p = int(beaten - entries.begin());
        newRank = p + 1;
    } else {
        // Beats nobody: the stored place stands (at most just below the last entry).
        newRank = std::max(R, 1);
        p = std::min(newRank - 1, n);
    }

    // Keeps half + 1 entries above the player, enough to fill the upper part of the view.
    const int a = std::max(0, p - half - 1);
    // The window starts at the old place, but is widened to fill the view and cut at itemMax. A
    // jump from rank 500 to 20 therefore starts at index 39 and builds 25 rows, not hundreds.
    int b = R - 1;
    if (b - a < itemCount) b = a + itemCount;
    if (b - a > itemMax) b = a + itemMax;
    const int last = std::min(b, n - 1);
    const std::optional<int> step = BuildRows(last, a, std::max(0, last - a + 1), p);
    // The scroll that brings the gap above the entry at p under the player's row.
    const float c = step ? posStart + itemRange * float(*step + 1) : 0;

    if (uiRankMe) {
        uiRankMe->Load(Country(), "YOU", newRank, P);
        // RankNow may have left the row off centre, and the scroll distance assumes it at 0.
        uiRankMe->transform()->SetLocalPosition(glm::vec3(0));
        uiRankMe->transform()->SetLocalScale({kMeRaised, kMeRaised, 1});
    }
    Engine::Ref<LRank> self(this);
    if (goRankContent) {
        const glm::vec3 from = goRankContent->transform()->localPosition();
        Engine::Tween::MoveLocal(goRankContent->transform(), {from.x, -c, from.z}, kScrollSeconds)
            .SetEase(Engine::Ease::InOutCubic)
            .SetIgnoreTimeScale()
            .OnComplete([self] {
                LRank* board = self.Get();
                if (!board) return;
                PlayGameSound("sfx_win");
                // The buttons wait for the row to settle, 0.4 s after the scroll ends. The Ref is
                // tested again because the board may be gone by then.
                auto ready = [self] {
                    if (LRank* b = self.Get()) {
                        SetActive(b->goBtReset, true);
                        SetActive(b->goBtHome, true);
                    }
                };
                if (!board->uiRankMe) {
                    ready();
                    return;
                }
                Engine::Tween::Scale(board->uiRankMe->transform(), glm::vec3(1), kSettleSeconds)
                    .SetDelay(kSettleDelay)
                    .SetEase(Engine::Ease::OutBack)
                    .SetIgnoreTimeScale()
                    .OnComplete(ready);
            });
    }
    // Lifts the whole board, the player's row included, in step with the scroll. Rank 1 moves up
    // 120 × (3 − 1 + 1) = 360, to the top slot; rank 3 moves 120, and rank 4 needs no lift.
    if (half >= newRank && goRankAll) {
        const glm::vec3 from = goRankAll->transform()->localPosition();
        Engine::Tween::MoveLocal(goRankAll->transform(), {from.x, itemRange * float(half - newRank + 1), from.z},
                                 kScrollSeconds)
            .SetEase(Engine::Ease::InOutCubic)
            .SetIgnoreTimeScale();
    }
    // Stored without waiting for the animation, so closing the board midway keeps the new rank.
    if (DatabaseController* db = DatabaseController::Instance()) db->UpdateRank(newRank);
}

// The test values overwrite the live user record and stay there afterwards.
void LRank::FakeRank() {
    ResetBoard();
    if (UserData* user = DatabaseController::_user.Get().get()) {
        user->totalKill = totalKill;
        user->rank = rankOld;
    }
    RankNow();
}

// Each animation is cancelled before its transform is set, since one still running would move it
// away again.
void LRank::ResetBoard() {
    if (goRankContent) {
        Engine::Tween::Cancel(goRankContent->transform());
        goRankContent->transform()->SetLocalPosition(posCache);
    }
    if (goRankAll) {
        Engine::Tween::Cancel(goRankAll->transform());
        goRankAll->transform()->SetLocalPosition(glm::vec3(0));
    }
    if (uiRankMe) {
        Engine::Tween::Cancel(uiRankMe->transform());
        uiRankMe->transform()->SetLocalPosition(glm::vec3(0));
        uiRankMe->transform()->SetLocalScale(glm::vec3(1));
    }
    for (const auto& row : uiRankItems)
        if (row) row->gameObject()->SetActive(false);
    rowsShown_ = 0;
}

void LRank::BtCloseClickListener() {
    Leave(*this, "UI_LRank_BtHome", routes.home, [] {
        if (ZuSdk::ZuLayerController* controller = ZuSdk::ZuLayerController::Instance())
            controller->ShowLayer(std::string(Layers::MainMenu));
    });
}

void LRank::BtBackClickListener() { Leave(*this, "UI_LRank_BtBack", routes.back, nullptr); }

void LRank::BtOkClickListener() {
    Leave(*this, "UI_LRank_BtNext", routes.nextGame, [] {
        if (GamePlayController* controller = GamePlayController::Instance()) controller->PrepareGame(false);
    });
}

void LRank::StartLayer() {
    ZuLayer::StartLayer();
    // The list is also a reflected field, so it is emptied to let the pool begin with rows made
    // here.
    uiRankItems.clear();
    if (goRankContent) posCache = goRankContent->transform()->localPosition();
    BindButton(goBtReset, this, &LRank::BtOkClickListener);
    BindButton(goBtHome, this, &LRank::BtCloseClickListener);
    BindButton(goBtBack, this, &LRank::BtBackClickListener);
}

// RankNow brings back the back button; RankNew brings the other two once its reveal is over.
void LRank::ShowLayer() {
    ZuLayer::ShowLayer();
    SetActive(goBtReset, false);
    SetActive(goBtHome, false);
    SetActive(goBtBack, false);
}

void LRank::HideLayer() {
    ZuLayer::HideLayer();
    ResetBoard();
}

} // namespace Dino
