#pragma once
// LabelLayout: spreads level labels that would overlap on screen into a small vertical stack,
// keeping the more dangerous ones readable. It works on screen boxes only (pixels, y down), so
// the arena's LabelSpacing feeds it and tests can lay out any arrangement by hand.
//
// Each step, labels are taken in order of priority (highest first) and each moves by the
// smallest offset within its bounds at which it covers neither a fixed box (the player's label
// and bar, the boss's label) nor a label laid out before it; one that finds no such place keeps
// its own place and fades instead of jumping away from its model. So wherever two labels
// overlap, the less dangerous one is faded. The offsets and opacities
// then ease towards that layout over a few frames, so labels do not jitter as dinosaurs walk
// past each other, and a label whose overlap has ended glides back.
//
// Neighbours are found by a sort on screen y and a sweep over the labels within reach
// (offsets are bounded) in the vertical strips beside the label's own, and each label's free
// offsets by a sort of the few offset intervals its neighbours block: no pass over all pairs,
// nor over every label of a crowded band of the screen. The buffers keep their capacity between steps,
// so a steady step allocates nothing once `Reserve` covered the crowd.

#include "game/play/HudClearance.h"

#include <cstddef>
#include <span>
#include <vector>

namespace Dino {

struct LabelSlot {
    ScreenBox box;        // where the other rules put the label, before any spreading
    float lo = 0, hi = 0; // how far it may move on screen (lo ≤ 0 ≤ hi), pixels, y down
    int priority = 0;     // higher: more dangerous, kept in place and drawn opaque first
    float offset = 0;     // the offset shown now, eased between steps
    float alpha = 1;      // the opacity shown now, eased between steps

    // Results of the last step.
    float target = 0;       // where `offset` is heading
    bool placed = true;     // false: no free place within reach, the label fades
    bool overFixed = false; // unplaced and lying over a fixed box (the player's): fades further
};

struct LabelLayoutSettings {
    float gap = 2;               // pixels kept between stacked labels
    float reachHeights = 2.5f;   // the farthest a label moves, in its own heights
    float flipCost = 0.5f;       // in label heights: keeps a label on its side of a neighbour
    float easeSeconds = 0.08f;   // time constant of the offset's easing
    float fadeSeconds = 0.15f;   // to fade out or back in
    float fadedAlpha = 0.35f;    // a label that overlaps one kept more readable
    float coveredAlpha = 0.12f;  // a label that would lie over a fixed box (the player's)
    std::size_t crowdLimit = 24; // neighbours beyond which a label gives up and fades
};

class LabelLayout {
public:
    LabelLayoutSettings settings;

    // Room for `labels` labels and `fixed` boxes without allocating during a step.
    void Reserve(std::size_t labels);

    // Lays the labels out around the fixed boxes and eases each label's offset and alpha
    // `dt` seconds towards the result (dt ≤ 0: jumps there).
    void Step(std::span<LabelSlot> labels, std::span<const ScreenBox> fixed, float dt);

    // The box of a label as shown at `offset`.
    static ScreenBox Shifted(const ScreenBox& box, float offset) {
        return {{box.min.x, box.min.y + offset}, {box.max.x, box.max.y + offset}};
    }

private:
    struct Blocked {
        float from, to; // offsets at which the label would overlap something (open interval)
    };
    void Solve(std::span<LabelSlot> labels, std::span<const ScreenBox> fixed);
    // The free offset in [lo, hi] outside every blocked interval that costs least, or false.
    bool BestFree(const LabelSlot& label, float& offset);
    void Block(const LabelSlot& label, const ScreenBox& other);
    // Sorts the labels into the strips below, from byY_.
    void Strips(std::span<const LabelSlot> labels);

    std::vector<std::size_t> byY_;        // label indices by their box's top
    std::vector<std::size_t> rankY_;      // each label's place in byY_
    std::vector<std::size_t> byPriority_; // the order labels are placed in
    std::vector<unsigned char> done_;     // placed already in this step
    std::vector<Blocked> blocked_;        // scratch of one label's blocked offsets
    std::vector<std::size_t> stripOf_;    // each label's vertical strip
    std::vector<std::size_t> stripStart_; // where each strip begins in strip_
    std::vector<std::size_t> stripFill_;  // scratch while filling strip_
    struct StripEntry {
        float top; // the box's top
        std::size_t label;
    };
    std::vector<StripEntry> strip_; // the labels strip by strip, by their tops
};

} // namespace Dino
