// Crowded labels on screen: arrangements of label boxes laid out around the player's label and
// bar (and the boss's label), checked for what a player needs to read them: no two shown boxes
// overlap unless the less dangerous one is faded, nothing lies opaque over the player's, moves
// stay within a few label heights and the screen, and the easing settles without jitter.

#include "game/play/LabelLayout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using Dino::LabelLayout;
using Dino::LabelSlot;
using Dino::ScreenBox;

constexpr float kW = 100, kH = 30; // a label's box, pixels
constexpr float kScreenH = 1920, kEdge = 10;
constexpr float kTolerance = 1; // pixels two shown boxes may share
constexpr float kFrame = 1.0f / 60;

// A label whose box has its top left corner at (x, y), free to move within the screen.
LabelSlot Label(float x, float y, int priority) {
    LabelSlot s;
    s.box = {{x, y}, {x + kW, y + kH}};
    s.lo = std::min(0.0f, kEdge - y);
    s.hi = std::max(0.0f, kScreenH - kEdge - (y + kH));
    s.priority = priority;
    return s;
}

ScreenBox Shown(const LabelSlot& s) { return LabelLayout::Shifted(s.box, s.offset); }

float OverlapHeight(const ScreenBox& a, const ScreenBox& b) {
    if (!(a.min.x < b.max.x && b.min.x < a.max.x)) return 0;
    return std::max(0.0f, std::min(a.max.y, b.max.y) - std::max(a.min.y, b.min.y));
}

// Runs the layout for a second of frames, as the arena does.
void Settle(LabelLayout& layout, std::vector<LabelSlot>& labels, const std::vector<ScreenBox>& fixed) {
    for (int i = 0; i < 60; ++i) layout.Step(labels, fixed, kFrame);
}

const ScreenBox kPlayer{{490, 800}, {590, 860}}; // the player's label and heart bar
const ScreenBox kBoss{{300, 600}, {460, 650}};   // the boss's label

struct Arrangement {
    const char* name;
    std::vector<LabelSlot> labels;
    std::vector<ScreenBox> fixed;
    bool allPlaced;  // every label finds a free place
    bool untouched;  // nothing needs to move
    int keptInPlace; // index of a label that must stay where it is, or −1
};

TEST(LabelLayout, ShownLabelsNeverHideMoreDangerousOnesOrThePlayers) {
    std::vector<Arrangement> cases = {
        {"two overlapping", {Label(500, 400, 3), Label(540, 410, 1)}, {kPlayer}, true, false, 0},
        {"three in a column", {Label(500, 400, 1), Label(505, 410, 2), Label(510, 420, 3)}, {kPlayer}, true, false, 2},
        {"over the player's label", {Label(510, 815, 3)}, {kPlayer}, true, false, -1},
        {"beside the player's label", {Label(380, 815, 3)}, {kPlayer}, true, true, 0},
        {"far apart", {Label(100, 300, 1), Label(600, 300, 2), Label(100, 1500, 3)}, {kPlayer}, true, true, -1},
        {"at the top edge", {Label(500, 12, 1), Label(520, 20, 3)}, {kPlayer}, true, false, 1},
        {"over the boss's label", {Label(330, 620, 3), Label(420, 630, 1)}, {kPlayer, kBoss}, true, false, -1},
        {"a crowd too big to stack", std::vector<LabelSlot>(12, Label(700, 1000, 1)), {kPlayer}, false, false, -1},
    };
    // The crowd: the same place, rising danger; the most dangerous keeps it.
    for (size_t i = 0; i < cases.back().labels.size(); ++i) cases.back().labels[i].priority = int(i);
    cases.back().keptInPlace = int(cases.back().labels.size()) - 1;
    // A field of three hundred over the whole screen and past its sides, labels of several
    // widths ("Lv.7" to "Lv.MAX ★★"): neighbours are looked for strip by strip.
    {
        Arrangement field{"a field of 300", {}, {kPlayer, kBoss}, false, false, -1};
        unsigned seed = 18;
        auto next = [&seed](unsigned range) {
            seed = seed * 1664525u + 1013904223u;
            return (seed >> 8) % range;
        };
        for (int i = 0; i < 300; ++i) {
            LabelSlot label = Label(float(next(1400)) - 160, float(next(1900)), int(next(4)) * 100 + int(next(60)));
            label.box.max.x = label.box.min.x + 60 + float(next(120));
            field.labels.push_back(label);
        }
        cases.push_back(std::move(field));
    }

    for (Arrangement& c : cases) {
        SCOPED_TRACE(c.name);
        LabelLayout layout;
        layout.Reserve(c.labels.size());
        Settle(layout, c.labels, c.fixed);
        const auto& s = layout.settings;
        bool moved = false;
        for (size_t i = 0; i < c.labels.size(); ++i) {
            const LabelSlot& a = c.labels[i];
            SCOPED_TRACE("label " + std::to_string(i));
            EXPECT_EQ(a.offset, a.target) << "settled";
            EXPECT_LE(std::abs(a.offset), s.reachHeights * kH + 1e-3f) << "stays near its model";
            EXPECT_GE(a.offset, a.lo);
            EXPECT_LE(a.offset, a.hi);
            EXPECT_GE(Shown(a).min.y, std::min(a.box.min.y, kEdge)) << "on screen";
            moved = moved || a.offset != 0;
            EXPECT_FLOAT_EQ(a.alpha, a.placed ? 1.0f : a.overFixed ? s.coveredAlpha : s.fadedAlpha);
            for (const ScreenBox& f : c.fixed) {
                if (a.placed) {
                    EXPECT_LE(OverlapHeight(Shown(a), f), kTolerance) << "clear of the fixed boxes";
                }
            }
            for (size_t j = 0; j < c.labels.size(); ++j) {
                const LabelSlot& b = c.labels[j];
                if (j == i || OverlapHeight(Shown(a), Shown(b)) <= kTolerance) continue;
                // Of two overlapping labels the less dangerous is faded.
                const LabelSlot& lower = a.priority < b.priority ? a : b;
                EXPECT_FALSE(lower.placed) << "overlaps label " << j;
            }
        }
        const bool anyFaded =
            std::any_of(c.labels.begin(), c.labels.end(), [](const LabelSlot& a) { return !a.placed; });
        EXPECT_EQ(anyFaded, !c.allPlaced);
        if (c.untouched) {
            EXPECT_FALSE(moved);
        }
        if (c.keptInPlace >= 0) {
            EXPECT_EQ(c.labels[size_t(c.keptInPlace)].offset, 0.0f) << "the most dangerous keeps its place";
            EXPECT_TRUE(c.labels[size_t(c.keptInPlace)].placed);
        }
    }
}

TEST(LabelLayout, ALabelWithNoRoomOverThePlayersFadesStrongly) {
    // Pinned between the screen's bottom and the player's bar: it may not move at all.
    LabelSlot pinned = Label(510, 815, 1);
    pinned.lo = pinned.hi = 0;
    std::vector<LabelSlot> labels{pinned};
    LabelLayout layout;
    Settle(layout, labels, {kPlayer});
    EXPECT_FALSE(labels[0].placed);
    EXPECT_TRUE(labels[0].overFixed);
    EXPECT_EQ(labels[0].offset, 0.0f) << "it fades where it is rather than jumping away";
    EXPECT_FLOAT_EQ(labels[0].alpha, layout.settings.coveredAlpha);
}

TEST(LabelLayout, MovesEaseOverAFewFramesAndALabelReturnsWhenItsOverlapEnds) {
    std::vector<LabelSlot> labels{Label(500, 400, 3), Label(540, 410, 1)};
    LabelLayout layout;
    layout.Step(labels, {}, kFrame);
    const float target = labels[1].target;
    ASSERT_NE(target, 0.0f);
    EXPECT_EQ(labels[0].target, 0.0f);
    EXPECT_GT(std::abs(labels[1].offset), 0.0f) << "it starts moving at once";
    EXPECT_LT(std::abs(labels[1].offset), std::abs(target)) << "but does not jump";
    float last = labels[1].offset;
    int frames = 1;
    for (; frames < 60 && labels[1].offset != target; ++frames) {
        layout.Step(labels, {}, kFrame);
        EXPECT_LE(std::abs(labels[1].offset), std::abs(target)) << "no overshoot";
        EXPECT_GE(std::abs(labels[1].offset), std::abs(last)) << "steadily on";
        EXPECT_EQ(labels[1].target, target) << "a still crowd keeps its layout";
        last = labels[1].offset;
    }
    EXPECT_EQ(labels[1].offset, target);
    EXPECT_LE(frames, 30) << "settled within half a second";

    // Its neighbour walks away: back to its own place, eased too.
    labels[0].box = LabelLayout::Shifted({{900, 400}, {1000, 430}}, 0);
    layout.Step(labels, {}, kFrame);
    EXPECT_EQ(labels[1].target, 0.0f);
    EXPECT_NE(labels[1].offset, 0.0f);
    Settle(layout, labels, {});
    EXPECT_EQ(labels[1].offset, 0.0f);
    EXPECT_FLOAT_EQ(labels[1].alpha, 1.0f);
}

TEST(LabelLayout, LabelsWalkingPastEachOtherDoNotSwapSidesBackAndForth) {
    // The lesser label drifts right across the greater one, a pixel a frame.
    std::vector<LabelSlot> labels{Label(500, 400, 3), Label(380, 405, 1)};
    LabelLayout layout;
    int flips = 0;
    float side = 0;
    for (int frame = 0; frame < 240; ++frame) {
        labels[1].box = LabelLayout::Shifted({{380.0f + frame, 405}, {480.0f + frame, 435}}, 0);
        layout.Step(labels, {}, kFrame);
        const float now = labels[1].target;
        if (now != 0 && side != 0 && (now > 0) != (side > 0)) ++flips;
        if (now != 0) side = now;
        EXPECT_EQ(labels[0].offset, 0.0f) << "the more dangerous stays put";
        EXPECT_LE(OverlapHeight(Shown(labels[0]), LabelLayout::Shifted(labels[1].box, labels[1].target)), kTolerance);
    }
    EXPECT_EQ(flips, 0);
}

} // namespace
