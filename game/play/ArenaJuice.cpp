#include "game/play/ArenaJuice.h"

#include "game/play/GameAudio.h"
#include "game/play/Threat.h"
#include "game/play/UITextDamage.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Instantiate.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Template.h"

#include <algorithm>
#include <cmath>

namespace Dino {

namespace {

// Popups rise from above the dinosaur's head rather than from its feet.
constexpr float kAboveHead = 1.6f;

std::string Whole(double value) {
    if (!std::isfinite(value) || value < 0) value = 0;
    return std::to_string(static_cast<long long>(std::llround(value)));
}

} // namespace

std::string ArenaJuice::StreakCallout(int streak) {
    if (streak >= 20) return "UNSTOPPABLE!\nx" + std::to_string(streak);
    if (streak >= 10) return "RAMPAGE!\nx" + std::to_string(streak);
    return "STREAK!\nx" + std::to_string(streak);
}

Engine::Color ArenaJuice::StreakColor(int streak) {
    // White, then yellow, orange, hot pink as the streak grows (the HUD counter's hues).
    if (streak >= 20) return {1.0f, 0.35f, 0.75f, 1};
    if (streak >= 10) return {1.0f, 0.55f, 0.15f, 1};
    if (streak >= 5) return {1.0f, 0.85f, 0.2f, 1};
    if (streak >= 3) return {1.0f, 0.95f, 0.6f, 1};
    return {1, 1, 1, 1};
}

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
                        at + glm::vec3(0.0f, kAboveHead * 0.6f, 0.0f), false);
}

void ArenaJuice::Gold(glm::vec3 at, int gold) {
    if (UITextDamage* popup = Next())
        popup->ShowText("+" + std::to_string(gold) + " GOLD", {1.0f, 0.82f, 0.2f, 1}, 0.9f,
                        at + glm::vec3(0.0f, kAboveHead * 0.4f, 0.0f), false);
    PlayGameSound("sfx_coin");
}

void ArenaJuice::Streak(glm::vec3 at, int streak) {
    if (!IsStreakCallout(streak)) return;
    if (UITextDamage* popup = Next())
        popup->ShowText(StreakCallout(streak), StreakColor(streak), 0.7f, at + glm::vec3(0.0f, kAboveHead, 0.0f), true);
    PlayGameSound("sfx_streak");
}

void ArenaJuice::TierUp(glm::vec3 at, int tier) {
    if (UITextDamage* popup = Next())
        popup->ShowText("TIER UP!\n" + TierBadge(tier), {1.0f, 0.84f, 0.3f, 1}, 0.75f,
                        at + glm::vec3(0.0f, kAboveHead * 1.3f, 0.0f), true);
    if (goTierUp) {
        goTierUp->SetActive(false);
        goTierUp->SetActive(true);
    }
    PlayGameSound("sfx_tierup");
}

} // namespace Dino
