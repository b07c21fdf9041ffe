/*
 * Turns save text into a record and puts its numbers back in range, with small lookups on the
 * record. ReadUserData parses the text and maps the JSON but checks no ranges; SanitizeUserData is
 * a separate step on the filled record. Neither logs: errors and repairs go back to the caller as
 * text.
 */
#include "game/data/UserData.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Dino {

int UserData::UserKillLvMax() const {
    int best = 0;
    for (const UserKill& k : kills) best = std::max(best, k.level);
    return best;
}

UserSkin* UserData::GetUserSkinById(int skinId) {
    for (UserSkin& s : skins)
        if (s.id == skinId) return &s;
    return nullptr;
}

const UserSkin* UserData::GetUserSkinById(int skinId) const {
    // The search writes nothing; the cast lets both overloads share it, and the return type makes
    // the entry const again.
    return const_cast<UserData*>(this)->GetUserSkinById(skinId);
}

const std::string& TextOf(const std::optional<std::string>& field) {
    // Static because a reference is returned: a local string would be gone by the time the caller
    // reads it.
    static const std::string empty;
    return field ? *field : empty;
}

namespace {

void FixAmount(double& value, const std::string& name, std::vector<std::string>& fixes) {
    if (std::isfinite(value) && value >= 0) return;
    // Built before the overwrite, so the line shows the rejected value.
    fixes.push_back(name + " " + std::to_string(value) + " is out of range; using 0");
    value = 0;
}

void FixInt(int& value, int lowest, int highest, int fallback, const std::string& name,
            std::vector<std::string>& fixes) {
    if (value >= lowest && value <= highest) return;
    fixes.push_back(name + " " + std::to_string(value) + " is out of range; using " + std::to_string(fallback));
    value = fallback;
}

} // namespace

std::vector<std::string> SanitizeUserData(UserData& record) {
    std::vector<std::string> fixes;
    FixAmount(record.gold, "gold", fixes);
    FixAmount(record.totalKill, "totalKill", fixes);
    FixInt(record.rank, 0, std::numeric_limits<int>::max(), 0, "rank", fixes);
    for (UserKill& k : record.kills) FixAmount(k.kill, "kills[level " + std::to_string(k.level) + "].kill", fixes);
    for (UserSkin& skin : record.skins) {
        const std::string name = "skins[id " + std::to_string(skin.id) + "].";
        FixAmount(skin.percent, name + "percent", fixes);
        FixAmount(skin.bonusExp, name + "bonusExp", fixes);
        // Needs percent repaired first: a NaN percent is 0 by now and implies level 0. With
        // percent 100, level -3 becomes 1; with percent 40 it becomes 0.
        FixInt(skin.level, 0, kMaxStoredLevel, skin.percent >= 100 ? 1 : 0, name + "level", fixes);
    }
    FixInt(record.userTree.index, 0, kMaxTreeIndex, 0, "userTree.index", fixes);
    FixAmount(record.userTree.gold, "userTree.gold", fixes);
    FixAmount(record.userTree.time, "userTree.time", fixes);
    return fixes;
}

UserDataReadResult ReadUserData(std::string_view text) {
    UserDataReadResult result;
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    // The last argument turns exceptions off, so malformed or empty text comes back as a discarded
    // value.
    nlohmann::json json = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (json.is_discarded()) {
        result.error = "not valid JSON";
        return result;
    }
    if (json.is_null()) {
        result.kind = UserDataReadResult::Kind::Null;
        return result;
    }
    if (json.is_object()) {
        // Erasing a null key makes it look absent to FromJson.
        for (const char* key : {"kills", "skins", "userTree"}) {
            auto it = json.find(key);
            if (it != json.end() && it->is_null()) json.erase(it);
        }
    }
    Engine::JsonResult read = Engine::FromJson(json, result.record);
    if (!read) {
        result.error = read.error;
        return result;
    }
    result.kind = UserDataReadResult::Kind::Record;
    return result;
}

} // namespace Dino
