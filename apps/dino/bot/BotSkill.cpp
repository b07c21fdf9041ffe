/*
 * Maps skill names to the enum and back, and models the casual player's hand. Each frame Steering
 * must run before Shape, because it advances now_, by which Shape stamps and releases headings,
 * and redraws the angle and speed that Shape applies.
 */
#include "apps/dino/bot/BotSkill.h"

#include <cmath>

namespace Dino {

std::optional<BotSkill> ParseBotSkill(std::string_view text) {
    if (text == "expert") return BotSkill::Expert;
    if (text == "casual") return BotSkill::Casual;
    return std::nullopt;
}

const char* BotSkillName(BotSkill skill) { return skill == BotSkill::Casual ? "casual" : "expert"; }

BotSteeringTuning CasualHand::Steering(float dt) {
    now_ += dt;
    greedLeft_ = std::max(0.0f, greedLeft_ - dt);
    if ((greedClock_ -= dt) <= 0) {
        // Adding the period keeps the overshoot: a clock at -0.01 restarts at 2.99 with a 3 s
        // period.
        greedClock_ += tuning_.greedPeriod;
        if (std::uniform_real_distribution<float>(0, 1)(rng_) < tuning_.greedChance) greedLeft_ = tuning_.greedSeconds;
    }
    if ((wobbleLeft_ -= dt) <= 0) {
        wobbleLeft_ += tuning_.wobbleSeconds;
        angle_ = std::normal_distribution<float>(0, tuning_.wobbleDegrees)(rng_) * 0.0174533f;
        speed_ = std::uniform_real_distribution<float>(tuning_.speedMin, tuning_.speedMax)(rng_);
    }
    BotSteeringTuning steering;
    if (greedy()) {
        steering.guardRange = -1e9f; // no target counts as guarded
        steering.fearWeight = tuning_.greedyFear;
    }
    return steering;
}

CasualHand::Drag CasualHand::Shape(glm::vec2 wanted) {
    pending_.emplace_back(now_, wanted);
    // The newest heading that is old enough wins. Until one is, acting_ keeps its previous value,
    // zero at first.
    while (!pending_.empty() && pending_.front().first <= now_ - double(tuning_.reactionSeconds) + 1e-6) {
        acting_ = pending_.front().second;
        pending_.pop_front();
    }
    const float c = std::cos(angle_), s = std::sin(angle_);
    return Drag{glm::vec2(c * acting_.x - s * acting_.y, s * acting_.x + c * acting_.y), speed_};
}

} // namespace Dino
