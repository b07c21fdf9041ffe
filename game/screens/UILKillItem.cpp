/*
 * Fills one kill-record tile from a level, its kill count and the colour lists of the LKill
 * screen. The kill count decides between two looks, and each branch sets everything the other one
 * changes, so a tile can be refilled in either direction.
 */
#include "game/screens/UILKillItem.h"

#include "game/play/GamePlayController.h"
#include "game/screens/LKill.h"
#include "game/screens/ScreenHelpers.h"

#include <algorithm>
#include <string>

namespace Dino {
namespace {

void Tint(const Engine::Ref<Engine::Image>& image, const std::vector<Engine::Color>& colors, size_t index) {
    // An index past the end of the list leaves the colour as it was, so short or empty lists do no
    // harm.
    if (image && index < colors.size()) image->color = colors[index];
}

} // namespace

void UILKillItem::LoadKill(double kill) {
    if (txtKill) txtKill->SetText(FormatF0(kill));
}

void UILKillItem::LoadKill(int level, double kill, const LKill& lKill) {
    if (txtLevel) txtLevel->SetText("Lv." + std::to_string(level));
    const GamePlayController* controller = GamePlayController::Instance();
    const GamePlayData* data = controller ? controller->_data.get() : nullptr;
    // Reloaded on every show: keep the loaded image when it is the same. None hides it.
    if (imgIcon && (imgIcon->sprite.path != DinoIconForLevel(level) || !imgIcon->sprite))
        SetSprite(imgIcon.Get(), DinoIconForLevel(level));
    if (kill > 0) {
        LoadKill(kill);
        SetActive(goKill, true);
        if (imgIcon) imgIcon->color = Engine::Color(1, 1, 1, 1);
        // Without tuning data the cycle counts as 0, which gives the first eaten colour.
        const int cycles = data ? data->GetEnemyLoopNumber(level) : 0;
        const int lastTier = std::max(0, int(lKill.cBgs.size()) - 2);
        // Index 0 is kept for greyed tiles, hence the + 1. With 6 colours lastTier is 4: cycle 0
        // gives tier 1, cycle 4 gives 5, and cycle 7 is clamped to 5 as well. The tier follows the
        // size of cBgs and is used for cBg2s too.
        const size_t tier = size_t(std::clamp(cycles, 0, lastTier) + 1);
        Tint(imgBackground, lKill.cBgs, tier);
        Tint(imgBackgroundBootom, lKill.cBg2s, tier);
        Tint(imgBackgroundTitle, lKill.cBg2s, tier);
    } else {
        SetActive(goKill, false);
        if (imgIcon) imgIcon->color = lKill.cDisable;
        Tint(imgBackground, lKill.cBgs, 0);
        Tint(imgBackgroundBootom, lKill.cBg2s, 0);
        Tint(imgBackgroundTitle, lKill.cBg2s, 0);
    }
}

} // namespace Dino
