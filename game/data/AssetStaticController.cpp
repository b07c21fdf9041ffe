/*
 * Builds the name list and the flag lookup once at start, then answers image and name requests
 * from them. Icon lookups turn a 1-based id into a list position and share EntryOrFirst for
 * out-of-range values, while flags are found by upper-cased code. Getters that return references
 * point into the members, so the lists should not be changed while a result is held.
 */
#include "game/data/AssetStaticController.h"
#include "platform/engine/TextTrim.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Scene.h"

#include <algorithm>
#include <cctype>

namespace Dino {

void AssetStaticController::Awake() {
    // A duplicate stops here, before it could be made to outlive its scene.
    if (!RegisterInstance()) return;
    Engine::DontDestroyOnLoad(gameObject());
}

void AssetStaticController::Start() {
    usernames.clear();
    if (const auto names = Engine::Resources::Load<Engine::TextAsset>(usernameData)) {
        const std::string_view text = names->text;
        // The bound includes text.size(), so a text ending in a bar yields one last empty piece,
        // which is skipped: "Ann|Bob|" gives Ann and Bob.
        for (size_t start = 0; start <= text.size();) {
            const size_t bar = text.find('|', start);
            // Line breaks of the text file are not part of a name; empty pieces are no names.
            const std::string_view name = Engine::TrimWhiteSpace(
                text.substr(start, bar == std::string_view::npos ? std::string_view::npos : bar - start));
            if (!name.empty()) usernames.emplace_back(name);
            if (bar == std::string_view::npos) break;
            start = bar + 1;
        }
    } else {
        Engine::Log::Warning("player names \"" + usernameData + "\" not found; the names list is empty");
    }
    dictCountryFlag.clear();
    // A country whose image is missing shows the default flag rather than nothing.
    for (const std::string& flag : sprCountryFlag) {
        if (Engine::Resources::Locate(flag, {".png", ""}))
            dictCountryFlag.emplace(std::string(ImageName(flag)), flag);
        else
            Engine::Log::Warning("flag \"" + flag + "\" has no image; its country shows the default flag");
    }
}

void AssetStaticController::OnDestroy() { UnregisterInstance(); }

std::string AssetStaticController::GetUsernameRandom() const {
    // Indexing an empty list would be out of bounds, so this check comes before the draw.
    if (usernames.empty()) return {};
    return usernames[static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(usernames.size())))];
}

const std::string& AssetStaticController::EntryOrFirst(const std::vector<std::string>& list, int index) {
    // Static, because the method returns a reference that must outlive the call.
    static const std::string none;
    if (list.empty()) return none;
    const size_t at = static_cast<size_t>(std::max(index, 0));
    // With three entries, index 2 gives the third and index 5 falls back to the first.
    return at < list.size() ? list[at] : list[0];
}

const std::string& AssetStaticController::GetSpriteDino(int index) const {
    // Id 1 maps to entry 0 and id 4 to entry 3; 0 and negative ids also take entry 0, without a
    // subtraction that could overflow.
    return EntryOrFirst(sprDinoIcon, index > 0 ? index - 1 : 0);
}

const std::string& AssetStaticController::GetSpriteBonus(BonusType bType) const {
    const int kind = static_cast<int>(bType);
    // NONE shares entry 0 with HEART, and IMMORTAL (5) takes entry 4.
    return EntryOrFirst(sprBonusIcon, kind > 0 ? kind - 1 : 0);
}

const std::string& AssetStaticController::GetSpriteFlag(std::string_view countryCode) const {
    std::string upper(countryCode);
    // toupper requires a value in the unsigned char range, hence the cast for bytes above 127.
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (auto it = dictCountryFlag.find(upper); it != dictCountryFlag.end()) return it->second;
    return sprFlagDefault;
}

std::string_view AssetStaticController::ImageName(std::string_view path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

} // namespace Dino
