#pragma once
// The player's persisted record, stored whole as "user.dino" (see docs/save.md). Only
// DatabaseController changes it. Keys are written in the order of each field table; doubles
// always carry a fraction ("0.0"), ints never do; an absent (null) string stays null.

#include "platform/json/JsonRecord.h"

#include <optional>
#include <string>
#include <vector>

namespace Dino {

// Lifetime kills of one enemy level.
struct UserKill {
    int level = 0;
    double kill = 0;

    static constexpr auto JsonFields() {
        return std::make_tuple(Engine::JsonField("level", &UserKill::level),
                               Engine::JsonField("kill", &UserKill::kill));
    }
};

// A character met so far. `percent` ≥ 100 means unlocked; `level` is 1 once unlocked.
struct UserSkin {
    int id = 0;          // character id: 1000 × look + species
    double percent = 0;  // unlock progress, percent
    double bonusExp = 0; // EXP bonus at the current upgrade level, percent
    int level = 0;       // upgrade level; 0 before unlocking
    bool isUse = false;  // kept for the file format; no game rule reads it

    static constexpr auto JsonFields() {
        return std::make_tuple(Engine::JsonField("id", &UserSkin::id), Engine::JsonField("percent", &UserSkin::percent),
                               Engine::JsonField("bonusExp", &UserSkin::bonusExp),
                               Engine::JsonField("level", &UserSkin::level),
                               Engine::JsonField("isUse", &UserSkin::isUse));
    }
};

// The gold tree. An empty `lastPlant` means no tree.
struct UserTree {
    int index = 0;                             // harvests collected today; row of the tree table
    double gold = 0;                           // what the planted tree pays
    double time = 0;                           // growth time of the planted tree, seconds
    std::optional<std::string> lastPlant = ""; // local time of planting, "yyyyMMddHHmmss"

    static constexpr auto JsonFields() {
        return std::make_tuple(Engine::JsonField("index", &UserTree::index), Engine::JsonField("gold", &UserTree::gold),
                               Engine::JsonField("time", &UserTree::time),
                               Engine::JsonField("lastPlant", &UserTree::lastPlant));
    }
};

struct UserData {
    double gold = 0; // never negative
    bool removeAds = false;
    std::vector<UserKill> kills; // at most one entry per level
    std::vector<UserSkin> skins; // at most one entry per id
    double totalKill = 0;
    int rank = 0;                              // 1 = best; 0 = not placed yet
    std::optional<std::string> country = "US"; // two-letter code of the ranking row
    bool isShowRate = false;
    std::optional<std::string> lastSignin = "";  // "yyyyMMddHHmmss", local
    std::optional<std::string> lastSignout = ""; // "yyyyMMddHHmmss", local
    UserTree userTree;

    static constexpr auto JsonFields() {
        return std::make_tuple(
            Engine::JsonField("gold", &UserData::gold), Engine::JsonField("removeAds", &UserData::removeAds),
            Engine::JsonField("kills", &UserData::kills), Engine::JsonField("skins", &UserData::skins),
            Engine::JsonField("totalKill", &UserData::totalKill), Engine::JsonField("rank", &UserData::rank),
            Engine::JsonField("country", &UserData::country), Engine::JsonField("isShowRate", &UserData::isShowRate),
            Engine::JsonField("lastSignin", &UserData::lastSignin),
            Engine::JsonField("lastSignout", &UserData::lastSignout),
            Engine::JsonField("userTree", &UserData::userTree));
    }

    // Highest `level` among `kills`; 0 when there is none.
    int UserKillLvMax() const;
    // The entry of `skinId`, or nullptr. The pointer lives until `skins` next changes.
    UserSkin* GetUserSkinById(int skinId);
    const UserSkin* GetUserSkinById(int skinId) const;
};

// The text of an optional string field; empty for null.
const std::string& TextOf(const std::optional<std::string>& field);

// Reads a "user.dino" text. Keys the record does not have are ignored; null `kills`, `skins`
// or `userTree` read as empty/fresh, as the start-up creates them anyway.
struct UserDataReadResult {
    enum class Kind { Record, Null, Invalid };
    Kind kind = Kind::Invalid;
    UserData record;   // filled for Record
    std::string error; // why the text is Invalid
};
UserDataReadResult ReadUserData(std::string_view text);

// Largest upgrade level and daily tree index a record may hold; far above what the game reaches,
// low enough that every sum and product made of them stays in range.
inline constexpr int kMaxStoredLevel = 10000;
inline constexpr int kMaxTreeIndex = 10000;

// Puts every number that feeds arithmetic back in its range: amounts and counts (gold, kills,
// tree gold and time, unlock progress, EXP bonus) that are negative or not finite become 0; a
// negative rank becomes 0 (placed again at start-up); an upgrade level outside
// 0..kMaxStoredLevel becomes what the entry's progress implies (1 when unlocked, else 0); a tree
// index outside 0..kMaxTreeIndex becomes 0. Answers one line per value changed, for the log.
std::vector<std::string> SanitizeUserData(UserData& record);

} // namespace Dino
