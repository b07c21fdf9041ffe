/*
 * Turns per-frame samples of the controller into one record per game, and the records into JSON
 * lines. Observe opens a record on the first playing frame and on the first one after EndGame;
 * until then all samples go to the same record. Gold is settled late, when the next game opens or
 * Finish is called, because it may still change after a game is over.
 */
#include "apps/dino/bot/BotGameLog.h"

#include "apps/dino/bot/BotSummary.h"
#include "game/play/GamePlayController.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace Dino {

namespace {

double Tenths(double seconds) { return std::round(seconds * 10) / 10; }

} // namespace

const char* BotGameLog::HurtName(HurtBy hurt) {
    switch (hurt) {
        case HurtBy::None: return "NONE";
        case HurtBy::Enemy: return "ENEMY";
        case HurtBy::Boss: return "BOSS";
        case HurtBy::Meteor: return "METEOR";
    }
    return "NONE";
}

void BotGameLog::Observe(const GamePlayController& c, float dt, FrenzyType frenzyStarted, double gold) {
    if (!GamePlayController::isPlaying) return;
    if (!open_) {
        // This must come before startGold_ is overwritten. If the last game began at 100 gold and
        // this one begins at 230, the last one gets 130.
        if (!games_.empty()) games_.back().gold = gold - startGold_;
        games_.emplace_back();
        open_ = true;
        startGold_ = gold;
        level_ = c.game.level;
        pending_ = 0;
    }
    BotGameRecord& game = games_.back();
    game.seconds += dt;
    // Keeps the highest total seen, so a counter that drops back does not lower the record.
    game.kills = std::max(game.kills, c.game.totalKill);
    // Remembers the offered level, which may be cleared by the frame in which the level changes.
    // At level 2 with an offer of 3 seen, a change to 6 is logged as 2, 3, 6.
    if (c.game.levelPending > 0) pending_ = c.game.levelPending;
    if (c.game.level != level_) {
        const int reached = pending_ > 0 ? pending_ : level_; // no offer seen: a bought jump only
        game.levelUps.push_back({game.seconds, level_, reached, c.game.level});
        level_ = c.game.level;
        pending_ = 0;
    }
    if (frenzyStarted != FrenzyType::NONE) game.frenzies.push_back({game.seconds, frenzyStarted});
}

void BotGameLog::EndGame(HurtBy death) {
    if (!open_) return;
    games_.back().over = true;
    games_.back().death = death;
    open_ = false;
}

void BotGameLog::Finish(double gold) {
    // Assigns instead of adding, so it can be called repeatedly with newer gold.
    if (!games_.empty()) games_.back().gold = gold - startGold_;
}

std::string BotGameLog::JsonLines() const {
    std::string out;
    for (size_t i = 0; i < games_.size(); ++i) {
        const BotGameRecord& g = games_[i];
        nlohmann::ordered_json ups = nlohmann::ordered_json::array(), frenzies = nlohmann::ordered_json::array();
        for (const auto& u : g.levelUps) ups.push_back({Tenths(u.seconds), u.from, u.reached, u.to});
        for (const auto& f : g.frenzies) frenzies.push_back({Tenths(f.seconds), BotSummary::FrenzyName(f.kind)});
        const nlohmann::ordered_json line = {{"game", i + 1},
                                             {"seconds", Tenths(g.seconds)},
                                             {"over", g.over},
                                             {"death", HurtName(g.death)},
                                             {"kills", static_cast<long long>(std::llround(g.kills))},
                                             {"gold", static_cast<long long>(std::llround(g.gold))},
                                             {"levelUps", ups},
                                             {"frenzies", frenzies}};
        out += line.dump() + "\n";
    }
    return out;
}

} // namespace Dino
