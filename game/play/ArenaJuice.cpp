/*
 * Shows short text popups and plays sounds for bites, gold, streaks and tier-ups. Awake fills a
 * fixed pool of inactive popups, and the event methods take one from Next, fit its position with
 * OnScreen and show it. With an empty pool the text is skipped, but the sounds of the other events
 * still play; a bite has none here.
 */
#include "game/play/ArenaJuice.h"

#include "game/play/GameAudio.h"
#include "game/play/Threat.h"
#include "game/play/UITextDamage.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Instantiate.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Template.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"

#include <algorithm>
#include <cmath>

namespace Dino {

namespace {

// Popups rise from above the dinosaur's head rather than from its feet.
constexpr float kAboveHead = 1.6f;

// The popup template's width in world units at size 1 (340 canvas units at 0.0075).
constexpr float kPopupWidth = 2.55f;
constexpr float kScreenMargin = 12; // pixels
// Callouts are one line of a dozen letters: a wider label keeps them big.
constexpr float kCalloutWiden = 2.4f;

// `pos` moved just enough for a popup `size` times the template's to stay on screen.
glm::vec3 OnScreen(glm::vec3 pos, float size) {
    const Engine::Camera* camera = Engine::Camera::main();
    if (!camera) return pos;
    glm::vec3 p = camera->WorldToScreenPoint(pos);
    // Pixels per world unit at this depth, measured by projecting a second point one unit along
    // the camera's up.
    const float ppu = std::abs(camera->WorldToScreenPoint(pos + camera->transform()->up()).y - p.y);
    const glm::vec2 screen = Engine::Screen::size();
    // Half the popup's width in pixels plus the margin: size 0.8 at 100 pixels per unit gives 102
    // + 12 = 114.
    const float half = 0.5f * kPopupWidth * size * ppu + kScreenMargin;
    // On a screen this narrow the clamp below could get a low bound above its high one, which
    // std::clamp does not allow.
    if (screen.x <= 2 * half) return pos;
    p.x = std::clamp(p.x, half, screen.x - half);
    p.y = std::max(p.y, half * 0.6f);
    return camera->ScreenToWorldPoint(p);
}

std::string Whole(double value) {
    // llround has no defined result for NaN or infinity, so they count as 0, as negative values
    // do.
    if (!std::isfinite(value) || value < 0) value = 0;
    return std::to_string(static_cast<long long>(std::llround(value)));
}

} // namespace

// Tested from the highest threshold down. The steps at 10 and 20 match StreakColor, so word and
// colour change together.
std::string ArenaJuice::StreakCallout(int streak) {
    if (streak >= 20) return "UNSTOPPABLE x" + std::to_string(streak) + "!";
    if (streak >= 10) return "RAMPAGE x" + std::to_string(streak) + "!";
    return "STREAK x" + std::to_string(streak) + "!";
}

Engine::Color ArenaJuice::StreakColor(int streak) {
    // White, then yellow, orange, hot pink as the streak grows (the HUD counter's hues).
    if (streak >= 20) return {1.0f, 0.35f, 0.75f, 1};
    if (streak >= 10) return {1.0f, 0.55f, 0.15f, 1};
    if (streak >= 5) return {1.0f, 0.85f, 0.2f, 1};
    if (streak >= 3) return {1.0f, 0.95f, 0.6f, 1};
    return {1, 1, 1, 1};
}

// Grows from 0.8 at streak 0 to 1.0 at 5 and stops at 1.4 from 15 on, which also bounds the width
// OnScreen has to fit.
float ArenaJuice::StreakSize(int streak) { return 0.8f + 0.04f * float(std::clamp(streak, 0, 15)); }

void ArenaJuice::Awake() {
    const auto source = Engine::Resources::Load<Engine::Template>(popupTemplate);
    if (!source) return;
    for (int i = 0; i < popupCount; ++i) {
        Engine::GameObject* go = Engine::Instantiate(*source, transform());
        if (!go) break;
        go->SetActive(false);
        if (auto* popup = go->GetComponent<UITextDamage>()) popups_.emplace_back(popup);
    }
}

// Hands the popups out in turn without asking whether one is still showing, so a burst larger than
// the pool reuses the oldest. Destroyed ones are passed over, and one lap without a live popup
// gives nullptr. An empty pool never reaches the modulo.
UITextDamage* ArenaJuice::Next() {
    for (size_t tries = 0; tries < popups_.size(); ++tries) {
        UITextDamage* popup = popups_[next_].Get();
        next_ = (next_ + 1) % popups_.size();
        if (popup) return popup;
    }
    return nullptr;
}

void ArenaJuice::Bite(glm::vec3 at, double exp, int streak) {
    if (UITextDamage* popup = Next())
        popup->ShowText("+" + Whole(exp) + " EXP", StreakColor(streak), StreakSize(streak),
                        OnScreen(at + glm::vec3(0.0f, kAboveHead * 0.6f, 0.0f), StreakSize(streak)), false);
}

void ArenaJuice::Gold(glm::vec3 at, int gold) {
    if (UITextDamage* popup = Next())
        popup->ShowText("+" + std::to_string(gold) + " GOLD", {1.0f, 0.82f, 0.2f, 1}, 0.9f,
                        OnScreen(at + glm::vec3(0.0f, kAboveHead * 0.4f, 0.0f), 0.9f), false);
    PlayGameSound("sfx_coin");
}

void ArenaJuice::Streak(glm::vec3 at, int streak) {
    if (!IsStreakCallout(streak)) return;
    // The widening goes to ShowText separately but must be multiplied into the size for OnScreen:
    // 0.75 × 2.4 = 1.8, or 4.59 world units.
    if (UITextDamage* popup = Next())
        popup->ShowText(StreakCallout(streak), StreakColor(streak), 0.75f,
                        OnScreen(at + glm::vec3(0.0f, kAboveHead * 2.0f, 0.0f), 0.75f * kCalloutWiden), true,
                        kCalloutWiden);
    PlayGameSound("sfx_streak");
}

void ArenaJuice::TierUp(glm::vec3 at, int tier) {
    if (UITextDamage* popup = Next())
        popup->ShowText("TIER UP! " + TierBadge(tier), {1.0f, 0.84f, 0.3f, 1}, 0.75f,
                        OnScreen(at + glm::vec3(0.0f, kAboveHead * 2.0f, 0.0f), 0.75f * kCalloutWiden), true,
                        kCalloutWiden);
    if (goTierUp) {
        // Switched off first so that an object still active from the last tier-up is activated
        // anew.
        goTierUp->SetActive(false);
        goTierUp->SetActive(true);
    }
    PlayGameSound("sfx_tierup");
}

} // namespace Dino
