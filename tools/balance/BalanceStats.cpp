/*
 * Turns log lines into game records and reduces those records to the report's figures.
 * ParseGameLine fills the GameRecords that the per-game and per-run functions read; Percentile and
 * MakeHistogram work on plain numbers. Nothing is kept between calls. Level-ups and frenzies are
 * taken in the order they were logged, which must be by time, and FrenzyKindsAfterUnlock also
 * needs the games in the order played.
 */
#include "tools/balance/BalanceStats.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>

namespace Tools::Balance {

bool ParseGameLine(const std::string& line, GameRecord& out, std::string& error) {
    try {
        const auto j = nlohmann::json::parse(line);
        // Filled apart from `out`, so a field that throws halfway leaves the caller's record as it
        // was.
        GameRecord g;
        g.game = j.at("game").get<int>();
        g.seconds = j.at("seconds").get<double>();
        g.over = j.at("over").get<bool>();
        g.death = j.at("death").get<std::string>();
        g.kills = j.at("kills").get<double>();
        g.gold = j.at("gold").get<double>();
        for (const auto& u : j.at("levelUps")) {
            // Checked before indexing, because operator[] on a const JSON array does not check its
            // range.
            if (!u.is_array() || u.size() != 4)
                throw std::runtime_error("a level-up is not [seconds, from, reached, to]");
            g.levelUps.push_back({u[0].get<double>(), u[1].get<int>(), u[2].get<int>(), u[3].get<int>()});
        }
        for (const auto& f : j.at("frenzies")) {
            if (!f.is_array() || f.size() != 2) throw std::runtime_error("a frenzy is not [seconds, kind]");
            g.frenzies.emplace_back(f[0].get<double>(), f[1].get<std::string>());
        }
        out = std::move(g);
        return true;
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
}

double Percentile(std::vector<double> values, double p) {
    // Also guards the size() - 1 below, which would wrap around for an empty list.
    if (values.empty()) return std::numeric_limits<double>::quiet_NaN();
    std::sort(values.begin(), values.end());
    const double rank = std::clamp(p, 0.0, 100.0) / 100.0 * double(values.size() - 1);
    const size_t below = size_t(std::floor(rank));
    // At p = 100 `below` is already the last index, so `above` must not step past it.
    const size_t above = std::min(below + 1, values.size() - 1);
    return values[below] + (values[above] - values[below]) * (rank - double(below));
}

Histogram MakeHistogram(const std::vector<double>& values, double start, double width, int bins) {
    // One bin at least, or the clamp below would have an upper bound under its lower one.
    Histogram h{start, width, std::vector<int>(size_t(std::max(bins, 1)), 0)};
    for (double v : values) {
        const double at = std::floor((v - start) / width);
        // With start 0, width 30 and three bins, -10 gives -1 and lands in bin 0, while 90 gives 3
        // and lands in bin 2.
        const long i = std::clamp(long(std::isfinite(at) ? at : 0), 0L, long(h.counts.size()) - 1);
        ++h.counts[size_t(i)];
    }
    return h;
}

int LevelAt(const GameRecord& game, double seconds, int startLevel) {
    int level = game.levelUps.empty() ? startLevel : game.levelUps.front().from;
    for (const LevelUp& u : game.levelUps) {
        // Stops at the first later entry, so the level-ups must be in time order.
        if (u.seconds > seconds) break;
        level = u.to;
    }
    return level;
}

std::map<std::string, double> FirstFrenzyTimes(const GameRecord& game) {
    std::map<std::string, double> first;
    // emplace leaves an existing key alone, so the first entry of a kind wins.
    for (const auto& [seconds, kind] : game.frenzies) first.emplace(kind, seconds);
    return first;
}

LevelUpCounts CountLevelUps(const std::vector<GameRecord>& games) {
    LevelUpCounts counts;
    for (const GameRecord& g : games)
        for (const LevelUp& u : g.levelUps) {
            if (u.reached > u.from) ++counts.byExp;
            if (u.reached - u.from > 1) ++counts.multiLevel;
        }
    return counts;
}

FrenzyUnlock FrenzyKindsAfterUnlock(const std::vector<GameRecord>& run, const std::vector<std::string>& kinds,
                                    double frenzyUnlock) {
    FrenzyUnlock result;
    double kills = 0;
    std::set<std::string> seen;
    for (size_t i = 0; i < run.size(); ++i) {
        kills += run[i].kills;
        if (result.unlockGame < 0) {
            // Skips the frenzies too, so kinds started before the unlock game stay unseen.
            if (kills < frenzyUnlock) continue;
            result.unlockGame = int(i);
        } else if (run[i].over) {
            ++result.gamesEnded;
        }
        for (const auto& f : run[i].frenzies)
            if (std::find(kinds.begin(), kinds.end(), f.second) != kinds.end()) seen.insert(f.second);
        // Comparing sizes is enough because `seen` only takes names found in `kinds`. The names
        // there must be distinct: a repeated one would keep the sizes apart for good.
        if (result.gamesToAll < 0 && !kinds.empty() && seen.size() == kinds.size())
            result.gamesToAll = int(i) - result.unlockGame;
    }
    return result;
}

} // namespace Tools::Balance
