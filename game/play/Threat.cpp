/*
 * Turns levels into what the player sees: the relation to an enemy, the tier of its species round,
 * and the colours and badge text for both. The functions keep no state, so equal arguments give
 * equal looks and callers can compare results to skip work.
 */
#include "game/play/Threat.h"

#include "game/data/GamePlayData.h"

namespace Dino {

Threat ThreatOf(int playerLevel, int enemyLevel, bool giantForm, bool heartByLevel, int hearts) {
    if (giantForm || enemyLevel < playerLevel) return Threat::Edible;
    if (enemyLevel == playerLevel) return Threat::Equal;
    // Widened before subtracting so extreme levels cannot overflow int. Level 12 against 9 costs 3
    // hearts: deadly with 3 hearts, dangerous with 5.
    const long long damage = heartByLevel ? static_cast<long long>(enemyLevel) - playerLevel : 1;
    return damage >= hearts ? Threat::Deadly : Threat::Dangerous;
}

int TierOf(const GamePlayData& data, int level) { return data.GetEnemyLoopNumber(level) + 1; }

ThreatLook LookOf(Threat threat) {
    switch (threat) {
        case Threat::Edible:
            return {{1.0f, 0.96f, 0.84f, 1}, {0.10f, 0.16f, 0.08f, 1}, {0.55f, 1.0f, 0.45f, 0.55f}, false};
        case Threat::Equal:
            return {{1.0f, 0.84f, 0.30f, 1}, {0.22f, 0.14f, 0.02f, 1}, {1.0f, 0.85f, 0.25f, 0.6f}, false};
        case Threat::Dangerous:
            return {{1.0f, 0.36f, 0.30f, 1}, {0.24f, 0.03f, 0.03f, 1}, {1.0f, 0.25f, 0.2f, 0.65f}, false};
        case Threat::Deadly: return {{1.0f, 0.12f, 0.12f, 1}, {0.16f, 0.0f, 0.0f, 1}, {0.9f, 0.05f, 0.05f, 0.8f}, true};
    }
    // Reached only by a value outside the enum.
    return LookOf(Threat::Edible);
}

std::string TierBadge(int tier) {
    static constexpr const char* kStar = "\xE2\x98\x85"; // U+2605 BLACK STAR
    if (tier <= 1) return {};
    if (tier > 5) return kStar + std::to_string(tier);
    std::string badge;
    for (int i = 0; i < tier; ++i) badge += kStar;
    return badge;
}

Engine::Color TierWash(int tier) {
    // Bronze, steel, crimson, violet, then obsidian for every tier beyond.
    static constexpr Engine::Color kWash[] = {
        {0.80f, 0.45f, 0.15f, 0.40f}, {0.35f, 0.55f, 0.95f, 0.42f}, {0.85f, 0.10f, 0.20f, 0.42f},
        {0.55f, 0.20f, 0.90f, 0.44f}, {0.08f, 0.06f, 0.12f, 0.48f},
    };
    if (tier <= 1) return {1, 1, 1, 0};
    // Tier 2 takes index 0 and tier 6 index 4; tier 9 would give 7 and is held at 4.
    const int at = tier - 2 < 5 ? tier - 2 : 4;
    return kWash[at];
}

} // namespace Dino
