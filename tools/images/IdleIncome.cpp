/*
 * Paints the idle-income pictures by laying flat and graded shapes over one another through a
 * Painter. Depth comes from call order alone: a later shape covers an earlier one, so moving a
 * call changes what is hidden. Positions and sizes are nearly all fractions of the given width and
 * height, or of the side for the square icons, which lets a picture be drawn at another
 * resolution. The small helpers draw coins, sparkles, soil, trunk, crown and sapling, and
 * TreeStage picks among them by stage. No drawing keeps state for the next one.
 */
#include "tools/images/IdleIncome.h"

#include <cmath>

namespace Tools {
namespace {

using V = glm::vec2;
// Outline colour shared by the chest and the clock; the tree drawings use their own browns and
// greens instead.
const glm::vec4 kIdleInk = Hex(0x2B1D14);

// All parts scale with `r`, so the same coin works at 0.03w on the mound and 0.05w in the chest.
// The rim is centred on the edge and adds half its width: a coin of radius r really covers 1.11r,
// which matters when placing coins near a border.
void IdleCoin(Painter& p, V c, float r) {
    p.Fill(Circle(c, r, 28), Painter::Vertical(c.y - r, c.y + r, Hex(0xFFE36B), Hex(0xF0A31A)));
    p.Stroke(Circle(c, r, 28), r * 0.22f, Hex(0x7A4A06));
    p.Stroke(Circle(c, r * 0.62f, 24), r * 0.12f, Hex(0xC97C0C));
    p.Fill(Ellipse(c + V(-r * 0.35f, -r * 0.4f), r * 0.18f, r * 0.1f, 12, -35), Hex(0xFFFFFF, 0.75f));
}

// The inner radius is just 0.22 of the outer one, which pinches the four-point star into a thin
// cross. The small warm disc goes on last to cover its middle.
void Twinkle(Painter& p, V c, float r, float alpha = 1) {
    p.Fill(Star(c, r, r * 0.22f, 4, -90), Hex(0xFFFFFF, alpha));
    p.Fill(Circle(c, r * 0.2f, 12), Hex(0xFFF6C0, alpha));
}

// The mound every stage stands on: a heap of tilled soil with pebbles.
void Mound(Painter& p, float w, float h) {
    // The heap's foot line. Its highest control point is 0.105h above it, at 0.795h, so whatever
    // grows here has to start lower than that to look rooted: the sapling at 0.81h, the trunk at
    // 0.82h.
    const float base = h * 0.9f;
    p.Fill(Ellipse({w * 0.5f, base + h * 0.01f}, w * 0.4f, h * 0.05f, 40), Hex(0x000000, 0.22f));
    const Path heap = SmoothClosed({{w * 0.12f, base},
                                    {w * 0.22f, base - h * 0.07f},
                                    {w * 0.5f, base - h * 0.105f},
                                    {w * 0.78f, base - h * 0.07f},
                                    {w * 0.88f, base},
                                    {w * 0.5f, base + h * 0.03f}},
                                   8);
    p.Fill(heap, Painter::Vertical(base - h * 0.1f, base + h * 0.03f, Hex(0x9A6236), Hex(0x6A3E1E)));
    p.Fill(Band(heap, {w * 0.5f, base}, {0, -1}, 70, 0.35f), Hex(0xB47A48));
    p.Stroke(heap, h * 0.014f, Hex(0x3B2210));
    // Furrows and pebbles.
    for (int i = -2; i <= 2; ++i) {
        // Five furrows, centred from 0.26w to 0.74w. The middle point drops as they leave the
        // centre: it is at 0.85h for i = 0, an arch above the ends at 0.865h, and at 0.866h for i
        // = ±2, where the furrow is almost flat.
        const float x = w * (0.5f + 0.12f * static_cast<float>(i));
        p.Stroke(SmoothOpen({{x - w * 0.04f, base - h * 0.035f},
                             {x, base - h * 0.05f + std::abs(static_cast<float>(i)) * h * 0.008f},
                             {x + w * 0.04f, base - h * 0.035f}},
                            4),
                 h * 0.008f, Hex(0x5A3418, 0.7f), false);
    }
    for (V q : {V(0.26f, -0.03f), V(0.68f, -0.045f), V(0.58f, 0.0f), V(0.36f, 0.005f)})
        p.Shape(Ellipse({w * q.x, base + h * q.y}, w * 0.018f, h * 0.011f, 12), Hex(0xC9B58E), Hex(0x5C4A32),
                h * 0.004f);
}

// A trunk from the mound up to `top`, `width` wide at the foot.
void Trunk(Painter& p, float w, float h, float top, float width) {
    const float base = h * 0.82f;
    // `width` is measured from the centre line to one side, so a value of 0.07w gives a foot 0.14w
    // across. The sides narrow to 0.55 of that halfway up and to 0.4 at `top`.
    const Path trunk = SmoothClosed({{w * 0.5f - width, base},
                                     {w * 0.5f - width * 0.55f, (base + top) * 0.5f},
                                     {w * 0.5f - width * 0.4f, top},
                                     {w * 0.5f + width * 0.4f, top},
                                     {w * 0.5f + width * 0.55f, (base + top) * 0.5f},
                                     {w * 0.5f + width, base}},
                                    4);
    p.Fill(trunk, Painter::Vertical(top, base, Hex(0x9A6A3E), Hex(0x6E4424)));
    p.Fill(Band(trunk, {w * 0.5f, (base + top) * 0.5f}, {1, 0}, 50, 0.45f), Hex(0x5A351A));
    p.Stroke(trunk, h * 0.012f, Hex(0x3B2414));
}

// A round crown of leafy lobes around `c`, radius `r`.
void Crown(Painter& p, V c, float r, glm::vec4 leaf, bool gilded) {
    // Offsets and sizes are in units of `r` and are matched by index, so both arrays and the two
    // loops below must change together. The lobes reach past `r`: the side ones, with their rim,
    // end at 0.55 + 0.55 + 0.06 = 1.16r.
    const V lobes[] = {{-0.55f, 0.25f}, {0.55f, 0.25f}, {0.0f, 0.35f}, {-0.35f, -0.3f}, {0.35f, -0.3f}, {0.0f, -0.5f}};
    const float size[] = {0.55f, 0.55f, 0.6f, 0.6f, 0.6f, 0.55f};
    const glm::vec4 dark = Mix(leaf, Hex(0x000000), 0.55f);
    // All the dark, slightly larger discs go down before any leaf colour. The lobes then cover the
    // dark inside the crown and leave it as one outline round the whole; doing both in a single
    // loop would draw rims across neighbouring lobes.
    for (int i = 0; i < 6; ++i) p.Fill(Circle(c + lobes[i] * r, r * size[i] + r * 0.06f, 36), dark);
    for (int i = 0; i < 6; ++i) {
        const V q = c + lobes[i] * r;
        const float rr = r * size[i];
        // The first three lobes are the lower ones, since y grows downward. They are shaded a
        // little and drawn first, so the brighter upper lobes overlap them.
        p.Fill(Circle(q, rr, 36), i < 3 ? Mix(leaf, Hex(0x000000), 0.14f) : leaf);
        p.Fill(Ellipse(q + V(-rr * 0.25f, -rr * 0.35f), rr * 0.5f, rr * 0.3f, 20, -20),
               gilded ? Hex(0xFFF09A, 0.55f) : Mix(leaf, Hex(0xFFFFFF), 0.28f));
    }
}

void Sapling(Painter& p, float w, float h) {
    const V foot(w * 0.5f, h * 0.81f);
    const V tip(w * 0.51f, h * 0.56f);
    const Path stem = SmoothOpen({foot, {w * 0.49f, h * 0.7f}, tip}, 6);
    // The outline of an open line is made by stroking it twice: dark at 0.03h, then light at
    // 0.016h, which leaves a rim of 0.007h on each side.
    p.Stroke(stem, h * 0.03f, Hex(0x2F5A1A), false);
    p.Stroke(stem, h * 0.016f, Hex(0x6FB43A), false);
    for (float side : {-1.0f, 1.0f}) {
        // The leaves leave the stem at different heights, the left at 0.66h and the right at 0.6h.
        // `side` then mirrors the reach, so the left tip lands at 0.325w, 0.59h.
        const V at = side < 0 ? V(w * 0.495f, h * 0.66f) : V(w * 0.505f, h * 0.6f);
        const V end = at + V(side * w * 0.17f, -h * 0.07f);
        const V n(0, -h * 0.045f);
        // The upper edge bulges by the full `n` and the lower by 0.4 of it, 0.045h against 0.018h,
        // which makes the leaf arch upward.
        const Path leaf = SmoothClosed({at, (at + end) * 0.5f + n, end, (at + end) * 0.5f - n * 0.4f}, 6);
        p.Shape(leaf, Hex(0x7FD04A), Hex(0x2F5A1A), h * 0.01f);
        p.Stroke({at + (end - at) * 0.12f, at + (end - at) * 0.8f}, h * 0.006f, Hex(0x4E9A2C), false);
    }
    p.Fill(Circle(tip, h * 0.016f, 12), Hex(0x9BE55E));
}

} // namespace

void TreeGarden(Painter& p, float w, float h) {
    p.Fill(Path{{0, 0}, {w, 0}, {w, h}, {0, h}}, Painter::Vertical(0, h * 0.6f, Hex(0x7FCBFF), Hex(0xD4F1FF)));
    // The sun and two clouds.
    p.Fill(Circle({w * 0.82f, h * 0.17f}, h * 0.16f, 40), Hex(0xFFF6C0, 0.35f));
    p.Shape(Circle({w * 0.82f, h * 0.17f}, h * 0.09f, 40), Hex(0xFFE36B), Hex(0xF5A418), h * 0.012f);
    for (V c : {V(0.17f, 0.3f), V(0.62f, 0.34f)}) {
        const V o(w * c.x, h * c.y);
        for (V b : {V(-0.06f, 0.02f), V(0.0f, -0.015f), V(0.06f, 0.02f)})
            p.Fill(Circle(o + V(w * b.x, h * b.y), h * 0.055f, 28), Hex(0xFFFFFF));
        // A bar across the foot of the three puffs joins them into one cloud.
        p.Fill(RoundedRect(o + V(-w * 0.09f, h * 0.0f), o + V(w * 0.09f, h * 0.07f), h * 0.03f), Hex(0xFFFFFF));
    }
    // Far hills, near hills.
    auto hills = [&](float baseY, float amp, float waves, float phase, glm::vec4 top, glm::vec4 bottom) {
        // Samples a sine along the width, with `waves` full periods across it, then closes the
        // shape through the bottom right and bottom left corners, in that order so the outline
        // does not cross itself. The lowest dip of the near hills is 0.6h + 0.035h = 0.635h, still
        // above the lawn's edge at 0.66h, so no sky shows between them.
        Path hill;
        for (int i = 0; i <= 48; ++i) {
            const float x = w * static_cast<float>(i) / 48.0f;
            hill.push_back({x, baseY + amp * std::sin(phase + waves * 6.2831853f * x / w)});
        }
        hill.push_back({w, h});
        hill.push_back({0, h});
        p.Fill(hill, Painter::Vertical(baseY - amp, h, top, bottom));
    };
    hills(h * 0.5f, h * 0.05f, 1.3f, 0.6f, Hex(0x8FD17A), Hex(0x6DB85A));
    hills(h * 0.6f, h * 0.035f, 2.1f, 2.0f, Hex(0x7CC65A), Hex(0x4F9E3A));
    // A low wooden fence along the lawn.
    const float fenceTop = h * 0.56f, fenceBottom = h * 0.68f;
    // Rails run 4 pixels past both sides to push their rounded ends and outlines out of the
    // picture.
    for (float y : {fenceTop + h * 0.03f, fenceTop + h * 0.075f})
        p.Shape(RoundedRect({-4, y}, {w + 4, y + h * 0.02f}, h * 0.008f), Hex(0xE8C28A), Hex(0x7A5230), h * 0.006f);
    for (int i = 0; i <= 12; ++i) {
        const float x = w * (0.02f + 0.08f * static_cast<float>(i));
        const Path post = {{x - w * 0.014f, fenceBottom},
                           {x - w * 0.014f, fenceTop + h * 0.012f},
                           {x, fenceTop},
                           {x + w * 0.014f, fenceTop + h * 0.012f},
                           {x + w * 0.014f, fenceBottom}};
        p.Shape(post, Hex(0xF2D3A0), Hex(0x7A5230), h * 0.007f);
    }
    // The lawn with lighter stripes and tufts.
    const Path lawn = {{0, h * 0.66f}, {w, h * 0.66f}, {w, h}, {0, h}};
    p.Fill(lawn, Painter::Vertical(h * 0.66f, h, Hex(0x8ED65E), Hex(0x5BAE3C)));
    for (int i = 0; i < 5; ++i) {
        // Each stripe narrows from 0.12w at the bottom to 0.04w at the far edge, where its
        // distance from the centre shrinks to 0.3. The first runs from -0.1w to 0.32w, so the
        // stripes converge as if receding.
        const float x0 = w * (-0.1f + 0.26f * static_cast<float>(i));
        p.Fill(Path{{x0, h},
                    {x0 + w * 0.12f, h},
                    {w * 0.5f + (x0 - w * 0.5f) * 0.3f + w * 0.04f, h * 0.66f},
                    {w * 0.5f + (x0 - w * 0.5f) * 0.3f, h * 0.66f}},
               Hex(0xFFFFFF, 0.08f));
    }
    for (V t : {V(0.1f, 0.8f), V(0.86f, 0.76f), V(0.2f, 0.94f), V(0.76f, 0.92f), V(0.94f, 0.88f), V(0.05f, 0.7f)}) {
        const V q(w * t.x, h * t.y);
        for (int b = -1; b <= 1; ++b)
            p.Stroke({q, q + V(static_cast<float>(b) * w * 0.012f, -h * 0.035f)}, w * 0.006f, Hex(0x3F8A2A), false);
    }
    for (V f : {V(0.14f, 0.86f), V(0.9f, 0.82f), V(0.3f, 0.76f)}) {
        const V q(w * f.x, h * f.y);
        for (int k = 0; k < 5; ++k) {
            // A fifth of a full turn in radians, which spaces the five petals evenly. The yellow
            // centre is drawn after them to cover where they meet.
            const float a = 1.2566f * static_cast<float>(k);
            p.Fill(Circle(q + V(std::cos(a), std::sin(a)) * (h * 0.012f), h * 0.01f, 12), Hex(0xFFFFFF));
        }
        p.Fill(Circle(q, h * 0.008f, 10), Hex(0xFFC83D));
    }
}

// Stages 0 and 1 return early; 2 and 3 share the tree code with different sizes. A value outside 0
// to 3 is not rejected and draws the same picture as stage 2.
void TreeStage(Painter& p, float w, float h, int stage) {
    // Must come before the mound, which covers the middle of the glow. The glow reaches 0.46w to
    // each side and the heap about 0.38w, so light is left showing around it.
    if (stage == 3) {
        // The ground of a ripe tree shines.
        p.Fill(Ellipse({w * 0.5f, h * 0.88f}, w * 0.46f, h * 0.09f, 48), Hex(0xFFE36B, 0.35f));
    }
    Mound(p, w, h);
    if (stage == 0) {
        // A dug hole waiting for a seed, and a seed beside it.
        p.Shape(Ellipse({w * 0.5f, h * 0.815f}, w * 0.075f, h * 0.018f, 28), Hex(0x3B2210), Hex(0x2A170A), h * 0.005f);
        // Rotated about its own centre, so the seed tilts without moving.
        p.Shape(Rotate(Ellipse({w * 0.63f, h * 0.8f}, w * 0.022f, h * 0.014f, 16), {w * 0.63f, h * 0.8f}, -25),
                Hex(0xE0A45A), Hex(0x5C3A18), h * 0.005f);
        return;
    }
    if (stage == 1) {
        Sapling(p, w, h);
        return;
    }
    const bool ripe = stage == 3;
    Trunk(p, w, h, ripe ? h * 0.46f : h * 0.5f, ripe ? w * 0.07f : w * 0.055f);
    // Two boughs under the crown.
    for (float side : {-1.0f, 1.0f})
        p.Stroke(
            SmoothOpen(
                {{w * 0.5f, h * 0.6f}, {w * (0.5f + side * 0.09f), h * 0.52f}, {w * (0.5f + side * 0.15f), h * 0.47f}},
                4),
            h * 0.022f, Hex(0x6E4424), false);
    // The crown is painted over the trunk's top and the boughs, hiding their ends. Moving or
    // shrinking it means checking that those ends stay covered.
    const V centre(w * 0.5f, ripe ? h * 0.33f : h * 0.37f);
    const float r = ripe ? w * 0.27f : w * 0.22f;
    Crown(p, centre, r, ripe ? Hex(0x4FB83A) : Hex(0x5CC23E), ripe);
    if (!ripe) {
        // A few fresh leaves and blossoms on a tree still growing.
        for (V b : {V(-0.1f, -0.08f), V(0.12f, 0.02f), V(-0.02f, 0.12f)})
            p.Shape(Circle(centre + b * w, w * 0.018f, 14), Hex(0xFFB3C7), Hex(0x8A3A52), h * 0.004f);
        return;
    }
    // Coins hang from the crown on short stalks, and sparkles twinkle around.
    const V coins[] = {{-0.17f, 0.05f}, {0.0f, 0.13f},    {0.17f, 0.05f},  {-0.09f, -0.1f},
                       {0.1f, -0.12f},  {-0.25f, -0.06f}, {0.26f, -0.04f}, {0.0f, -0.02f}};
    for (V c : coins) {
        // Both offsets are scaled by `w`, as the crown's radius is, so the coins keep their places
        // in the crown when the picture's proportions change.
        const V at = centre + c * w;
        // The stalk goes first: the coin's disc reaches 0.024w above `at` and covers the lower
        // part of the 0.045w stalk.
        p.Stroke({at + V(0, -w * 0.045f), at}, h * 0.006f, Hex(0x3E7A22), false);
        IdleCoin(p, at + V(0, w * 0.012f), w * 0.036f);
    }
    for (V s : {V(0.2f, 0.12f), V(0.82f, 0.18f), V(0.74f, 0.5f), V(0.16f, 0.44f), V(0.5f, 0.04f)})
        Twinkle(p, {w * s.x, h * s.y}, w * 0.035f);
    // Coins already fallen on the mound.
    for (V c : {V(0.3f, 0.855f), V(0.7f, 0.85f), V(0.62f, 0.875f)}) IdleCoin(p, {w * c.x, h * c.y}, w * 0.03f);
}

void TreeRays(Painter& p, float w, float h) {
    const V c(w * 0.5f, h * 0.5f);
    const float r = std::min(w, h) * 0.5f;
    constexpr int kRays = 14;
    for (int i = 0; i < kRays; ++i) {
        const float a0 = 6.2831853f * static_cast<float>(i) / kRays;
        // A ray fills 0.45 of its step: about 11.6 of 25.7 degrees, leaving a wider gap before the
        // next.
        const float a1 = a0 + 6.2831853f / kRays * 0.45f;
        const Path ray = {c + V(std::cos(a0), std::sin(a0)) * (r * 0.12f), c + V(std::cos(a0), std::sin(a0)) * r,
                          c + V(std::cos(a1), std::sin(a1)) * r, c + V(std::cos(a1), std::sin(a1)) * (r * 0.12f)};
        // Opacity falls with distance from the centre: 0.55 × 0.88 = 0.484 at the inner corners,
        // where t is 0.12, and 0 at the outer ones. The cap at 1 keeps rounding from giving a
        // negative alpha.
        p.Fill(ray, [c, r](V q) {
            const float t = std::min(glm::length(q - c) / r, 1.0f);
            return Hex(0xFFE89A, 0.55f * (1.0f - t));
        });
    }
}

// Goes from back to front: lid, treasure, box, lip, lock. The heap reaches down to 0.52h while the
// box starts at 0.5h, so the box must follow the treasure to make it look contained.
void OfflineChest(Painter& p, float w, float h) {
    const glm::vec4 wood = Hex(0xA0592C), woodDark = Hex(0x6E3618), band = Hex(0xF0B43C), bandDark = Hex(0x9A6410);
    p.Fill(Ellipse({w * 0.5f, h * 0.9f}, w * 0.42f, h * 0.05f, 40), Hex(0x000000, 0.28f));
    // The open lid behind the treasure.
    const Path lid = SmoothClosed({{w * 0.16f, h * 0.46f},
                                   {w * 0.2f, h * 0.2f},
                                   {w * 0.5f, h * 0.12f},
                                   {w * 0.8f, h * 0.2f},
                                   {w * 0.84f, h * 0.46f}},
                                  5);
    p.Shape(lid, Mix(wood, woodDark, 0.35f), kIdleInk, h * 0.016f);
    p.Fill(RoundedRect({w * 0.22f, h * 0.24f}, {w * 0.78f, h * 0.44f}, h * 0.04f), Hex(0x4A2010));
    for (float x : {0.3f, 0.7f})
        p.Shape(RoundedRect({w * (x - 0.035f), h * 0.15f}, {w * (x + 0.035f), h * 0.46f}, h * 0.01f), band, bandDark,
                h * 0.008f);
    // The heap of coins and gems inside.
    const Path heap = SmoothClosed({{w * 0.17f, h * 0.52f},
                                    {w * 0.3f, h * 0.36f},
                                    {w * 0.5f, h * 0.3f},
                                    {w * 0.7f, h * 0.36f},
                                    {w * 0.83f, h * 0.52f}},
                                   6);
    p.Fill(heap, Painter::Vertical(h * 0.3f, h * 0.52f, Hex(0xFFE36B), Hex(0xE8961A)));
    p.Stroke(heap, h * 0.012f, kIdleInk);
    for (V c : {V(0.3f, 0.45f), V(0.42f, 0.37f), V(0.56f, 0.35f), V(0.68f, 0.43f), V(0.5f, 0.45f), V(0.36f, 0.5f),
                V(0.62f, 0.5f)})
        IdleCoin(p, {w * c.x, h * c.y}, w * 0.05f);
    p.Shape(Star({w * 0.47f, h * 0.3f}, w * 0.04f, w * 0.022f, 6), Hex(0x3FB4FF), kIdleInk, h * 0.006f);
    p.Shape(Star({w * 0.74f, h * 0.36f}, w * 0.035f, w * 0.02f, 6), Hex(0xE0456A), kIdleInk, h * 0.006f);
    // The box.
    const Path box = RoundedRect({w * 0.14f, h * 0.5f}, {w * 0.86f, h * 0.88f}, h * 0.04f);
    p.Fill(box, Painter::Vertical(h * 0.5f, h * 0.88f, wood, woodDark));
    for (float y : {0.62f, 0.75f}) p.Stroke({{w * 0.16f, h * y}, {w * 0.84f, h * y}}, h * 0.008f, Hex(0x5A2A12), false);
    p.Stroke(box, h * 0.018f, kIdleInk);
    for (float x : {0.3f, 0.7f})
        p.Shape(RoundedRect({w * (x - 0.04f), h * 0.49f}, {w * (x + 0.04f), h * 0.89f}, h * 0.012f), band, bandDark,
                h * 0.01f);
    // The lip comes after the box and its bands, covering the box's top edge and the band ends at
    // 0.49h.
    p.Shape(RoundedRect({w * 0.12f, h * 0.48f}, {w * 0.88f, h * 0.56f}, h * 0.02f), Mix(wood, Hex(0xFFFFFF), 0.12f),
            kIdleInk, h * 0.014f);
    // The lock.
    p.Shape(RoundedRect({w * 0.43f, h * 0.56f}, {w * 0.57f, h * 0.72f}, h * 0.03f), band, kIdleInk, h * 0.012f);
    p.Fill(Circle({w * 0.5f, h * 0.62f}, h * 0.02f, 16), kIdleInk);
    p.Fill(Path{{w * 0.49f, h * 0.62f}, {w * 0.51f, h * 0.62f}, {w * 0.515f, h * 0.68f}, {w * 0.485f, h * 0.68f}},
           kIdleInk);
    for (V s : {V(0.12f, 0.2f), V(0.9f, 0.3f), V(0.55f, 0.06f)}) Twinkle(p, {w * s.x, h * s.y}, w * 0.05f);
}

void OfflineClock(Painter& p, float s) {
    // The centre sits below the middle to leave room for the bells. They are drawn first, so the
    // face covers their inner parts.
    const V c(s * 0.5f, s * 0.54f);
    for (float side : {-1.0f, 1.0f})
        p.Shape(Circle(c + V(side * s * 0.27f, -s * 0.3f), s * 0.12f, 24), Hex(0xF0B43C), kIdleInk, s * 0.05f);
    p.Shape(Circle(c, s * 0.38f, 48), Hex(0xFFFFFF), kIdleInk, s * 0.07f);
    p.Stroke(Circle(c, s * 0.3f, 48), s * 0.025f, Hex(0xE2C48E));
    // The long hand points up and the short one right, which reads as three o'clock. The hub comes
    // last to hide where they join.
    p.Stroke({c, c + V(0, -s * 0.22f)}, s * 0.07f, kIdleInk, false);
    p.Stroke({c, c + V(s * 0.16f, 0)}, s * 0.06f, Hex(0xE74C3C), false);
    p.Fill(Circle(c, s * 0.05f, 16), kIdleInk);
}

void LoadingSpinner(Painter& p, float s) {
    const V c(s * 0.5f, s * 0.5f);
    constexpr int kDots = 8;
    for (int i = 0; i < kDots; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / kDots;
        // Divides by kDots - 1 so the last dot reaches full size and opacity, while the angle
        // divides by kDots so that it does not land on the first. Dots grow from 0.06s to 0.105s,
        // and the largest ends 0.465s from the centre, inside the square at any rotation.
        const float t = static_cast<float>(i) / (kDots - 1);
        p.Fill(Circle(c + V(std::cos(a), std::sin(a)) * (s * 0.36f), s * (0.06f + 0.045f * t), 16),
               Hex(0xFFFFFF, 0.25f + 0.75f * t));
    }
}

} // namespace Tools
