#pragma once
// Threat: what an enemy means to the player, read at a glance from its label and ground ring.
// A bite decides by level alone (the player eats its own level and below; a higher enemy
// takes the level difference in hearts, or one heart when damage by level is off), so the
// relation is level against level, whatever the models look like: species repeat every
// `enemyIDs` levels, and a Lv.12 hatchling kills a Lv.9 raptor. The tier (1 for the first
// round of species, 2 after the first wrap, …) tells those repeats apart.

#include "platform/render/Color.h"

#include <string>

namespace Dino {

class GamePlayData;

enum class Threat {
    Edible,    // lower level: food
    Equal,     // the player's level: still food
    Dangerous, // takes hearts, leaves some
    Deadly,    // takes every heart at once
};

// `giantForm`: the giant form eats everything. `hearts` is the most the player can hold.
Threat ThreatOf(int playerLevel, int enemyLevel, bool giantForm, bool heartByLevel, int hearts);

// 1 for levels of the first round of species, 2 after the first wrap, …; 1 without species.
int TierOf(const GamePlayData& data, int level);

// The label's look for a relation: text and outline colours, the ground ring's colour and
// whether both pulse.
struct ThreatLook {
    Engine::Color text;
    Engine::Color outline;
    Engine::Color ring;
    bool pulse = false;
};
ThreatLook LookOf(Threat threat);

// The badge beside the label: empty for tier 1, then one star per tier (2 to 5 stars), and
// "★N" from tier 6 on so the badge never outgrows the label.
std::string TierBadge(int tier);

// The colour a model of that tier is washed with (alpha: how strongly); tier 1 keeps its own
// colours (alpha 0).
Engine::Color TierWash(int tier);

} // namespace Dino
