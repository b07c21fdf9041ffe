/*
 * Turns the designer's tuning values into spawn intervals, enemy levels and species, EXP amounts,
 * bonus picks and frenzy kinds. LoadResource finds and reads the asset's text, and FromText parses
 * and checks it, so the formulas can divide by tFrenzy without testing it again. The formulas are
 * const and keep nothing between calls; those that involve chance draw from the engine's
 * generator, so the number and order of draws matter. SetFrenzyList is the one method that changes
 * a loaded asset, and it replaces the list whole or not at all.
 */
#include "game/data/GamePlayData.h"

#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Resources.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace Dino {
namespace {

// Rows are tried in asset order, so where level ranges overlap the earlier row wins. The pointer
// aims into `rows` and is good only while that vector stays unchanged.
const DataByPlayerLv* FirstApplying(const std::vector<DataByPlayerLv>& rows, int lv) {
    for (const DataByPlayerLv& row : rows)
        if (row.IsOK(lv)) return &row;
    return nullptr;
}

std::string_view TrimSpaces(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

} // namespace

double GamePlayData::GetEnemyPoint(int enemyLV, int streakCount) const {
    const float streak = 1.0f + streakGrowth * static_cast<float>(streakCount);
    return std::floor(std::pow(static_cast<double>(mPoint), enemyLV - 1) * static_cast<double>(startPoint) *
                      static_cast<double>(streak));
}

// With kKill 2, growthKill 3 and startKill 10, level 3 needs 2^2 × 3 + 10 = 22 kills, or 20 if
// killRequireMax is 20.
int GamePlayData::GetKillRequire(int playerLV) const {
    const double kills =
        std::floor(std::pow(static_cast<double>(playerLV - 1), static_cast<double>(kKill)) * growthKill + startKill);
    // Written so that NaN (a level below 1 with a fractional exponent) also gives the cap.
    if (!(kills < static_cast<double>(killRequireMax))) return killRequireMax;
    // A negative growthKill can push the curve below the int range, where the cast would be
    // undefined.
    if (kills < static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(kills);
}

double GamePlayData::GetExpRequire(int enemyLV, int playerLV) const {
    return GetEnemyPoint(enemyLV, 0) * GetKillRequire(playerLV);
}

float GamePlayData::GetStreakTime(int streakCount) const {
    return std::max(streakTMin, streakTStart - streakTGround * static_cast<float>(streakCount - 1));
}

float GamePlayData::GetStreakBonus(int streakCount) const { return streakGrowth * static_cast<float>(streakCount); }

float GamePlayData::GetTimeSpwanNext(int playerLV) const {
    const DataByPlayerLv* row = FirstApplying(listT, playerLV);
    if (!row) return 1.0f;
    return row->value + Engine::Random::Range(dTmin, dTmax);
}

int GamePlayData::GetEnemyLevelSpwam(int playerLV, float timeFreenzy) const {
    const DataByPlayerLv* row = FirstApplying(listK, playerLV);
    if (!row) return playerLV;
    const float r = Engine::Random::Range(0.0f, 100.0f);
    // The weight of weak levels falls as the next frenzy nears: a row value of 80 gives 80 with
    // the full tFrenzy left and 60 at zero.
    const float threshold = row->value * (0.25f * timeFreenzy / tFrenzy + 0.75f);
    // Integer draws exclude the upper end, so this offset is −2 to 0 and the one below is 1 to 5.
    // Only this branch can lower the level, hence the floor of 1.
    if (threshold >= r) return std::max(1, playerLV + Engine::Random::Range(-2, 1));
    return playerLV + Engine::Random::Range(1, 6);
}

int GamePlayData::GetEnemyIdByLevel(int enemyLV) const {
    if (enemyIDs.empty()) return 0;
    const long long n = static_cast<long long>(enemyIDs.size());
    // The second modulo lifts C++'s negative remainder: with 5 ids, level 0 gives −1, then 4, the
    // last entry. The wide type keeps enemyLV − 1 from overflowing at the lowest int.
    const long long at = ((static_cast<long long>(enemyLV) - 1) % n + n) % n;
    return enemyIDs[static_cast<size_t>(at)];
}

int GamePlayData::GetEnemyLoopNumber(int enemyLV) const {
    if (enemyIDs.empty()) return 0;
    return static_cast<int>((static_cast<long long>(enemyLV) - 1) / static_cast<long long>(enemyIDs.size()));
}

const DataBonusRate* GamePlayData::GetBonusType(bool isHeartMax, BonusType curBonusType) const {
    // At most one row per bonus kind, so a small fixed buffer would do; a vector keeps any asset working.
    std::vector<const DataBonusRate*> candidates;
    candidates.reserve(bonusRates.size());
    float sum = 0;
    for (const DataBonusRate& row : bonusRates) {
        if (curBonusType != BonusType::NONE && row.time > 0) continue;
        if (isHeartMax && row.bonusType == BonusType::HEART) continue;
        candidates.push_back(&row);
        sum += row.rate;
    }
    const float r = Engine::Random::Range(0.0f, sum);
    float running = 0;
    // With rates 1 and 3, a draw below 1 picks the first row and one from 1 to just under 4 the
    // second. The strict comparison passes over zero-rate rows; a draw equal to the sum, or no
    // candidates, gives nullptr.
    for (const DataBonusRate* row : candidates) {
        running += row->rate;
        if (r < running) return row;
    }
    return nullptr;
}

const DataCharactor* GamePlayData::GetCharactorDataById(int id) const {
    for (const DataCharactor& row : dataChars)
        if (row.id == id) return &row;
    return nullptr;
}

void GamePlayData::SetFrenzyList(std::string_view frenzyList) {
    if (frenzyList.empty()) return;
    // Collected apart, so that a bad piece late in the list leaves `frenzies` as it was.
    std::vector<FrenzyType> parsed;
    for (size_t start = 0;;) {
        const size_t comma = frenzyList.find(',', start);
        std::string_view piece =
            TrimSpaces(frenzyList.substr(start, comma == std::string_view::npos ? comma : comma - start));
        if (!piece.empty() && piece.front() == '+') piece.remove_prefix(1);
        int value = 0;
        const auto [end, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
        // Comparing `end` with the end of the piece refuses trailing characters, as in "2x"; the
        // empty piece in "1,,2" or after a final comma is refused too.
        if (piece.empty() || ec != std::errc() || end != piece.data() + piece.size() || value < 1 || value > 4) {
            Engine::Log::Warning("frenzy list \"" + std::string(frenzyList) + "\": \"" + std::string(piece) +
                                 "\" is not a frenzy kind 1-4; the current list is kept");
            return;
        }
        parsed.push_back(static_cast<FrenzyType>(value));
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    frenzies = std::move(parsed);
}

// `error` must come in empty: after the checks, any text in it means refusal.
std::shared_ptr<GamePlayData> GamePlayData::FromText(std::string_view text, const std::string& file,
                                                     std::string& error) {
    auto data = std::make_shared<GamePlayData>();
    if (Engine::JsonResult read = Engine::FromJson(text, *data); !read) {
        error = file + ": " + read.error;
        return nullptr;
    }
    if (!(data->tFrenzy > 0))
        error = file + ": /tFrenzy: must be above 0";
    else if (data->enemyIDs.empty())
        error = file + ": /enemyIDs: must not be empty";
    else if (data->treeDatas.prices.empty() || data->treeDatas.rewards.empty() || data->treeDatas.times.empty())
        error = file + ": /treeDatas: prices, rewards and times must not be empty";
    if (!error.empty()) return nullptr;
    return data;
}

std::shared_ptr<GamePlayData> GamePlayData::LoadResource(const std::string& path) {
    const auto file = Engine::Resources::Locate(path, {".json"});
    std::optional<std::string> text = file ? Engine::Resources::ReadText(*file) : std::nullopt;
    if (!text) {
        Engine::Log::Error("tuning data \"" + path + "\" not found; gameplay tables unavailable");
        return nullptr;
    }
    std::string error;
    auto data = FromText(*text, file->string(), error);
    if (!data) Engine::Log::Error("tuning data refused: " + error);
    return data;
}

} // namespace Dino
