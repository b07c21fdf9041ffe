#pragma once
// A per-model material override: how a model's authored colours are turned into the colours
// it is drawn with. Models share their skeleton data; each keeps its own material, so one model
// can be greyed (a locked character), flashed red (a hit) or recoloured without touching the
// others.
//
// Order: colour swaps on the authored colour, then desaturation, then the tint multiplies,
// then the flash blends towards its colour by its alpha.

#include <glm/glm.hpp>

#include <vector>

namespace Engine {

struct ColorSwap {
    glm::vec3 from{0.0f}; // authored colour to replace (matched within 1/255 per channel)
    glm::vec3 to{0.0f};
};

struct SkeletonMaterial {
    float grayscale = 0;   // 0 keeps colours, 1 turns them into their luminance
    glm::vec4 tint{1.0f};  // multiplies colour and alpha
    glm::vec4 flash{0.0f}; // rgb: colour blended towards; a: how far (0-1)
    std::vector<ColorSwap> swaps;

    // The look of a locked or unavailable character: fully grey, slightly darkened.
    static SkeletonMaterial Grey();
    bool IsIdentity() const;

    // The drawn colour of an authored colour (straight RGBA).
    glm::vec4 Apply(glm::vec4 authored) const;

    friend bool operator==(const SkeletonMaterial&, const SkeletonMaterial&) = default;
};

inline bool operator==(const ColorSwap& a, const ColorSwap& b) { return a.from == b.from && a.to == b.to; }

} // namespace Engine
