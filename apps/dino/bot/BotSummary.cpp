/*
 * Gathers per-frame observations of the running game in game_, moves them into total_ at EndRound
 * and reports the sum of both. Observe finds frenzy starts by comparing the countdown with the one
 * remembered from the previous frame. EndRound has to run between games, or the next game's counts
 * would merge into the last one's by maximum instead of adding up.
 */
#include "apps/dino/bot/BotSummary.h"

#include "game/play/GamePlayController.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace Dino {

const char* BotSummary::FrenzyName(FrenzyType type) {
    switch (type) {
        case FrenzyType::NONE: return "NONE";
        case FrenzyType::CRAZY_DINO: return "CRAZY_DINO";
        case FrenzyType::METEOR_RAIN: return "METEOR_RAIN";
        case FrenzyType::DINO_CIRCLE: return "DINO_CIRCLE";
        case FrenzyType::DINO_BOSS: return "DINO_BOSS";
    }
    return "NONE";
}

void BotSummary::SawFrenzy(FrenzyType type) {
    if (type == FrenzyType::NONE) return;
    if (std::find(frenzies_.begin(), frenzies_.end(), type) == frenzies_.end()) frenzies_.push_back(type);
}

FrenzyType BotSummary::Observe(const GamePlayController& c, float dt) {
    if (!GamePlayController::isPlaying) {
        observed_ = false; // a new game starts its countdown afresh
        return FrenzyType::NONE;
    }
    // rounds_ leaves 0 at the first EndRound, so later games add no time.
    if (rounds_ == 0) firstGameSeconds_ += dt;
    level_ = std::max(level_, c.game.level);
    game_.kills = std::max(game_.kills, c.game.totalKill);
    bestStreak_ = std::max({bestStreak_, c.game.streakCountMax, c.game.streakCount});
    game_.revives = std::max(game_.revives, c.game.reviveCount);
    game_.bonuses = std::max(game_.bonuses, c.game.bonusTaken);
    // A frenzy starts in the frame its countdown passes 0: the countdown then stays at or below
    // 0 while the frenzy runs, or restarts at once (the rush); the kind is the one announced.
    FrenzyType started = FrenzyType::NONE;
    // A remembered 0.01 followed by -0.005 is a start, and so is 0.01 followed by 20. A remembered
    // -1 followed by 20 is not, since that frenzy was reported when the countdown crossed 0.
    // observed_ keeps a new game's first frame from being compared with the previous game's
    // countdown.
    if (observed_ && lastTimeFrenzy_ > 0 &&
        (c.game.timeFreenzy.Remaining() <= 0 || c.game.timeFreenzy.Remaining() > lastTimeFrenzy_))
        started = lastNext_;
    SawFrenzy(started);
    observed_ = true;
    lastTimeFrenzy_ = c.game.timeFreenzy.Remaining();
    lastNext_ = c.game.frenzyLast;
    return started;
}

void BotSummary::EndRound() {
    total_.kills += game_.kills;
    total_.revives += game_.revives;
    total_.bonuses += game_.bonuses;
    game_ = Counts{};
    ++rounds_;
}

std::string BotSummary::JsonLine() const {
    nlohmann::ordered_json frenzies = nlohmann::ordered_json::array();
    for (FrenzyType f : frenzies_) frenzies.push_back(FrenzyName(f));
    // Adding game_ makes the line right in the middle of a game too, and EndRound zeroes game_, so
    // nothing is counted twice.
    const nlohmann::ordered_json j = {{"level", level_},
                                      {"kills", static_cast<long long>(std::llround(total_.kills + game_.kills))},
                                      {"bestStreak", bestStreak_},
                                      {"frenzies", frenzies},
                                      {"revives", total_.revives + game_.revives},
                                      {"bonuses", total_.bonuses + game_.bonuses},
                                      {"gameOver", gameOver_},
                                      {"rounds", rounds_},
                                      {"gold", static_cast<long long>(std::llround(gold_))},
                                      {"gameSeconds", std::round(firstGameSeconds_ * 10) / 10}};
    return j.dump();
}

} // namespace Dino
