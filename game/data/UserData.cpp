#include "game/data/UserData.h"

#include <algorithm>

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
    return const_cast<UserData*>(this)->GetUserSkinById(skinId);
}

const std::string& TextOf(const std::optional<std::string>& field) {
    static const std::string empty;
    return field ? *field : empty;
}

UserDataReadResult ReadUserData(std::string_view text) {
    UserDataReadResult result;
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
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
