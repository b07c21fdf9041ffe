#pragma once
// The eleven species, plain and special, built as rigs with their animations.

#include "tools/models/Rig.h"

#include <string>

namespace Tools {

struct SpeciesInfo {
    int id;           // species id, 1-11
    const char* name; // for docs and previews
    float size;       // world units per design unit
};

const SpeciesInfo& Species(int id);
constexpr int kSpeciesCount = 11;

// Builds the model of character `characterId` (1000 + id plain, 2000 + id special).
Rig BuildCharacter(int characterId, float& size, float& height);

} // namespace Tools
