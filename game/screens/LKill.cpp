/*
 * Fills the grid of kill records. Each show writes the total and runs LoadData, which walks the
 * levels from 1 to LevelCount, finds or clones a tile for each and hands it the kill count. The
 * tile of level n sits at index n - 1 of uiItems. StartLayer empties that list, so it has to run
 * before the first show, or the next one would clone a second set.
 */
#include "game/screens/LKill.h"

#include "game/data/DatabaseController.h"
#include "game/play/GameAudio.h"
#include "game/play/GamePlayController.h"
#include "game/screens/ScreenButtons.h"
#include "game/screens/ScreenHelpers.h"
#include "platform/engine/Instantiate.h"
#include "sdk/KelvoAdsSdk.h"

#include <algorithm>
#include <string>

namespace Dino {

int LKill::LevelCount() {
    const UserData* user = DatabaseController::_user.Get().get();
    const GamePlayController* controller = GamePlayController::Instance();
    const int species = controller && controller->_data ? int(controller->_data->enemyIDs.size()) : 0;
    // With 12 species and 5 as the highest level, max(8, 12) gives 12; at level 11 it gives 14.
    // Without a user or tables the result is 3.
    return std::max((user ? user->UserKillLvMax() : 0) + 3, species);
}

void LKill::LoadData() {
    DatabaseController* db = DatabaseController::Instance();
    const int count = LevelCount();
    for (int level = 1; level <= count; ++level) {
        const UserKill* record = db ? db->GetUserKillByLevel(level) : nullptr;
        const double kill = record ? record->kill : 0;
        UILKillItem* row = size_t(level - 1) < uiItems.size() ? uiItems[size_t(level - 1)].Get() : nullptr;
        const bool made = !row;
        if (!row) {
            if (!goItemTemplate || !goItemContent) return;
            Engine::GameObject* clone = Engine::Instantiate(*goItemTemplate, goItemContent->transform());
            row = clone ? clone->GetComponent<UILKillItem>() : nullptr;
            if (!row) return;
            clone->SetName("KillItem_" + std::to_string(level - 1));
            clone->SetActive(true);
            // An empty slot inside the list is refilled in place, which keeps the index tied to
            // the level.
            if (size_t(level - 1) < uiItems.size())
                uiItems[size_t(level - 1)] = row;
            else
                uiItems.emplace_back(row);
        }
        // A new clone may come with goKill already active, so made forces the full setup that
        // gives it its level.
        if (!made && row->goKill && row->goKill->activeSelf())
            row->LoadKill(kill);
        else
            row->LoadKill(level, kill, *this);
    }
}

void LKill::BtCloseClickListener() {
    PlayGameSound("sfx_buttonclick");
    Kelvo::KelvoAdsSdk::ShowInterstitial("UI_LKill_BtClose");
    Close();
}

void LKill::StartLayer() {
    ZuLayer::StartLayer();
    uiItems.clear();
    BindButton(goBtClose, this, &LKill::BtCloseClickListener);
}

void LKill::ShowLayer() {
    ZuLayer::ShowLayer();
    if (txtTotalKill && DatabaseController::_user)
        txtTotalKill->SetText(FormatF0(DatabaseController::_user->totalKill));
    LoadData();
}

} // namespace Dino
