/*
 * Maps a heart value to one segment of the bar, its colour and its fill, and lets a second image
 * trail behind. UpdateHpBar sets both fills and enables the trailing image; Update then shrinks
 * that image until it meets the bar. The maximum has to be set before a value is shown, because an
 * hpMax of 0 draws an empty bar.
 */
#include "game/play/UIHPBar.h"

#include "game/play/Billboard.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

#include <algorithm>
#include <cmath>

namespace Dino {

void UIHPBar::SetTopColour() {
    if (!colorHPs.empty())
        if (Engine::Image* bar = imgHPBar.Get()) bar->color = colorHPs.back();
}

void UIHPBar::SetHpMax(double max) {
    hpMax = max;
    SetTopColour();
    if (Engine::Image* bar = imgHPBar.Get()) bar->fillAmount = 1;
}

void UIHPBar::UpdateHpMax(double max) {
    hpMax = max;
    SetTopColour();
}

void UIHPBar::UpdateHpBar(double curHp) {
    Engine::Image* bar = imgHPBar.Get();
    // Read before the bar is overwritten below; the trailing bar needs the old fill.
    const float prev = bar ? bar->fillAmount : 0;

    // NaN fails every comparison, so both checks also catch it.
    const bool empty = !(hpMax > 0) || !(curHp > 0);
    const double hp = empty ? 0 : std::min(curHp, hpMax);
    const size_t n = colorHPs.size();
    double fill = 0;
    if (n > 0) {
        const double seg = empty ? 1 : hpMax / static_cast<double>(n);
        // With hpMax 6 and three colours a segment is 2: 5 hearts give index 2 and fill 0.5. A
        // full 6 would give index 3, so it is held at 2 and fills that segment.
        const size_t i = std::min(static_cast<size_t>(hp / seg), n - 1);
        fill = (hp - seg * static_cast<double>(i)) / seg;
        if (bar) bar->color = colorHPs[i];
        if (Engine::Image* bg = imgHPBarBg.Get()) bg->color = i > 0 ? colorHPs[i - 1] : colorHPNone;
    } else if (!empty) {
        fill = hp / hpMax;
    }
    const float f = static_cast<float>(std::clamp(fill, 0.0, 1.0));
    if (bar) bar->fillAmount = f;

    if (Engine::Image* effect = imgHPBarEffect.Get()) {
        // A loss leaves the trailing bar at the old fill; a gain starts it from full.
        if (effect->fillAmount <= prev)
            effect->fillAmount = prev < f ? 1.0f : prev;
        else if (prev < f)
            effect->fillAmount = 1;
        effect->SetEnabled(true);
    }
}

void UIHPBar::Show() { gameObject()->SetActive(true); }
void UIHPBar::Hide() { gameObject()->SetActive(false); }
bool UIHPBar::IsShow() const { return gameObject()->activeSelf(); }

void UIHPBar::Update() {
    if (folowCamera) LookAtCameraOnlyZ(*transform());
    Engine::Image* bar = imgHPBar.Get();
    Engine::Image* effect = imgHPBarEffect.Get();
    if (!bar || !effect || !(bar->fillAmount < effect->fillAmount)) return;
    effect->fillAmount -= kEffectSpeed * Engine::Time::deltaTime();
    // Snaps to the bar, as a long frame can carry the trailing fill past it.
    if (effect->fillAmount <= bar->fillAmount) {
        effect->fillAmount = bar->fillAmount;
        effect->SetEnabled(false);
    }
}

} // namespace Dino
