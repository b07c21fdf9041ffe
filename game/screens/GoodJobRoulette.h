#pragma once
// The results screen's multiplier strip: the pointer sweeps x = kStartX … kStartX + kWidth
// (v = 0 … 1) over seven zones paying 2-3-4-5-4-3-2, the ×5 zone in the middle. A value on
// a zone edge belongs to the zone on its right.

#include <array>

namespace Dino {

struct GoodJobRoulette {
    static constexpr float kStartX = -220;
    static constexpr float kWidth = 440;
    static constexpr float kSeconds = 1.2f; // one sweep, real time
    // Zone edges in v, left to right, and the multiplier of each zone.
    static constexpr std::array<float, 6> kEdges{0.2f, 0.35f, 0.45f, 0.55f, 0.65f, 0.8f};
    static constexpr std::array<int, 7> kMultipliers{2, 3, 4, 5, 4, 3, 2};

    static int Multiplier(float v) {
        size_t zone = 0;
        while (zone < kEdges.size() && v >= kEdges[zone]) ++zone;
        return kMultipliers[zone];
    }
    static float PointerX(float v) { return kStartX + kWidth * v; }
};

} // namespace Dino
