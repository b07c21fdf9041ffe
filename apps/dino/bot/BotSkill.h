#pragma once
// How well the bot plays. "expert" steers with the plain steering of BotSteering and drags at
// full speed. "casual" plays like a new player through a CasualHand: it reacts late, its drags
// wander off the wanted heading and run slower, and now and then it turns greedy and chases prey
// next to a stronger dinosaur. The hand draws from its own generator, seeded from the run's seed,
// so a casual run repeats and an expert run sees the same random streams as before.

#include "apps/dino/bot/BotSteering.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <deque>
#include <optional>
#include <random>
#include <string_view>

namespace Dino {

enum class BotSkill { Expert, Casual };

// "expert" or "casual"; nullopt for anything else.
std::optional<BotSkill> ParseBotSkill(std::string_view text);
const char* BotSkillName(BotSkill skill);

struct CasualTuning {
    float reactionSeconds = 0.35f; // a wanted heading reaches the finger this late
    float wobbleDegrees = 28;      // standard deviation of the heading error
    float wobbleSeconds = 0.5f;    // one heading error and drag speed last this long
    float speedMin = 0.55f;        // drag speed, a fraction of the expert's, drawn per wobble
    float speedMax = 0.9f;
    float greedChance = 0.3f;  // chance, each greed period, of a greedy spell
    float greedPeriod = 3.0f;  // seconds between such draws
    float greedSeconds = 1.5f; // length of a spell
    float greedyFear = 1.0f;   // fear weight while greedy (guarded prey is chased too)
};

class CasualHand {
public:
    explicit CasualHand(uint32_t seed, CasualTuning tuning = {}) : rng_(seed ^ kSeedSalt), tuning_(tuning) {}

    struct Drag {
        glm::vec2 direction{0.0f}; // unit or zero
        float speed = 1;           // fraction of the expert's drag speed
    };

    // Advances the hand by `dt` seconds of play and returns the steering it plays with now.
    BotSteeringTuning Steering(float dt);
    // The drag for this frame, given the heading the steering wants now.
    Drag Shape(glm::vec2 wanted);
    bool greedy() const { return greedLeft_ > 0; }

private:
    static constexpr uint32_t kSeedSalt = 0x9e3779b9u; // the hand's stream differs from the popups'

    std::mt19937 rng_;
    CasualTuning tuning_;
    double now_ = 0;
    float greedClock_ = 0;
    float greedLeft_ = 0;
    float wobbleLeft_ = 0;
    float angle_ = 0; // radians
    float speed_ = 1;
    std::deque<std::pair<double, glm::vec2>> pending_; // wanted headings not yet acted on
    glm::vec2 acting_{0.0f};                           // the heading the finger follows
};

} // namespace Dino
