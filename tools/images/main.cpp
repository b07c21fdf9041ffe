// Draws the game's images: bonus icons, country flags, the arena ground and decorations, UI
// panels, buttons and bars, pickups and effects. Resource paths are listed in docs/art.md.
//
//   dino_gen_images ASSETS_DIR

#include "tools/images/Flags.h"
#include "tools/images/IdleIncome.h"
#include "tools/images/Painter.h"
#include "tools/images/SettingIcons.h"
#include "tools/images/Splash.h"
#include "tools/kit/Output.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <cstdio>
#include <exception>
#include <functional>
#include <string>
#include <utility>

using namespace Tools;
using V = glm::vec2;

namespace {

// SettingIcons.cpp and Splash.cpp each hold their own copy of this value, so a new outline colour
// has to be set in all three places to keep the images alike.
const glm::vec4 kLine = Hex(0x2B1D14);

// One image to make. path is relative to the assets folder and has no extension, since main
// appends .png; w and h are the size in pixels, and draw gets the same two numbers as floats. draw
// runs long after its entry was made, and a second time when a preview sheet is asked for, so it
// has to capture by value what it needs from loops and must paint the same picture on each call.
struct Job {
    std::string path;
    int w, h;
    std::function<void(Painter&, float, float)> draw;
};

// A round badge with a thick outline and a lighter top: the base of every bonus icon.
void Badge(Painter& p, float s, glm::vec4 top, glm::vec4 bottom) {
    const V c(s * 0.5f, s * 0.5f);
    p.Fill(Circle(c + V(0, s * 0.03f), s * 0.44f, 64), Hex(0x000000, 0.25f));
    // The gradient ends are the disc's top and bottom, 0.5 s minus and plus 0.43 s. The shadow,
    // larger by 0.01 s and lower by 0.03 s, reaches 0.97 s, so it still fits into the square.
    p.Fill(Circle(c, s * 0.43f, 64), Painter::Vertical(s * 0.07f, s * 0.93f, top, bottom));
    p.Fill(Band(Circle(c, s * 0.39f, 64), c, {0, -1}, 60, 0.25f), Hex(0xFFFFFF, 0.28f));
    p.Stroke(Circle(c, s * 0.43f, 64), s * 0.05f, kLine);
}

// o is the top left corner of a box with side s, and the points are fractions of that box. The
// stroke has no outline of its own: a caller that wants one draws the digit twice, first wide and
// dark, then narrow and light.
void Glyph2(Painter& p, V o, float s, glm::vec4 c, float width) {
    // The digit 2 as one stroked curve.
    Path two = SmoothOpen({o + V(0.1f, 0.28f) * s, o + V(0.5f, 0.02f) * s, o + V(0.88f, 0.3f) * s,
                           o + V(0.6f, 0.62f) * s, o + V(0.12f, 0.98f) * s},
                          6);
    // The foot is added after the smoothing, so it stays a straight level line with a sharp corner
    // where the curve ends; as a sixth control point it would be rounded off.
    two.push_back(o + V(0.95f, 0.98f) * s);
    p.Stroke(two, width, c, false);
}

void Coin(Painter& p, float s) {
    const V c(s * 0.5f, s * 0.5f);
    p.Fill(Circle(c, s * 0.44f, 56), Painter::Vertical(s * 0.06f, s * 0.94f, Hex(0xFFE36B), Hex(0xF0A31A)));
    p.Stroke(Circle(c, s * 0.44f, 56), s * 0.06f, Hex(0x7A4A06));
    p.Stroke(Circle(c, s * 0.3f, 48), s * 0.04f, Hex(0xC97C0C));
    p.Fill(StarUp(c, s * 0.2f, s * 0.085f), Hex(0xFFF3B0));
    p.Fill(Ellipse(c + V(-s * 0.17f, -s * 0.2f), s * 0.07f, s * 0.04f, 16, -35), Hex(0xFFFFFF, 0.7f));
}

void Meat(Painter& p, float s) {
    // The centre lies left of and below the middle to make room for the bone: the knobs end near
    // 0.45 + 0.44 + 0.07 = 0.96 s on the right and 0.04 s at the top.
    const V c(s * 0.45f, s * 0.55f);
    // Bone through a drumstick.
    p.Stroke({c + V(s * 0.12f, -s * 0.12f), c + V(s * 0.36f, -s * 0.36f)}, s * 0.11f, Hex(0xF6EEDC), false);
    for (V k : {V(0.37f, -0.44f), V(0.44f, -0.37f)})
        p.Shape(Circle(c + k * s, s * 0.07f, 20), Hex(0xF6EEDC), kLine, s * 0.03f);
    // The shaft again, thinner and after the knobs: it paints over the dark outline they put
    // across its end, so that bone and knobs look like one piece.
    p.Stroke({c + V(s * 0.12f, -s * 0.12f), c + V(s * 0.36f, -s * 0.36f)}, s * 0.03f, Hex(0xF6EEDC), false);
    Path leg = Rotate(Ellipse(c, s * 0.3f, s * 0.22f, 40), c, -45);
    p.Shape(leg, Hex(0xC8552E), kLine, s * 0.045f);
    p.Fill(Band(leg, c, {-1, -1}, 50, 0.4f), Hex(0xE97F4D));
    p.Fill(Band(leg, c, {1, 1}, 60, 0.3f), Hex(0x9A3A1E));
}

void Button(Painter& p, float w, float h, glm::vec4 top, glm::vec4 bottom, glm::vec4 edge, bool pressed) {
    // lip is how much of the darker edge shows under the face. For h = 112 it is 15.7 px; pressing
    // moves the face down by 0.7 of that, 11 px, and leaves 4.7 px in sight. The edge itself does
    // not move, so both states share the same bottom line.
    const float r = h * 0.3f, lip = h * 0.14f;
    const float yOff = pressed ? lip * 0.7f : 0.0f;
    // The darker bottom edge, then the face on top of it (lower when pressed).
    p.Fill(RoundedRect({w * 0.04f, h * 0.1f + lip}, {w * 0.96f, h * 0.92f}, r), edge);
    const Path face = RoundedRect({w * 0.04f, h * 0.08f + yOff}, {w * 0.96f, h * 0.92f - lip + yOff}, r);
    p.Fill(face, Painter::Vertical(h * 0.08f, h * 0.92f - lip, top, bottom));
    p.Fill(RoundedRect({w * 0.09f, h * 0.13f + yOff}, {w * 0.91f, h * 0.36f + yOff}, r * 0.6f), Hex(0xFFFFFF, 0.25f));
    p.Stroke(RoundedRect({w * 0.04f, h * 0.08f + yOff}, {w * 0.96f, h * 0.92f}, r), h * 0.06f, kLine);
}

void Rock(Painter& p, float w, float h, uint32_t seed, glm::vec4 base) {
    const V c(w * 0.5f, h * 0.62f);
    Path ctrl;
    for (int i = 0; i < 9; ++i) {
        const float a = 6.2831853f * i / 9.0f;
        // The seed shifts a sine that pulls each of the nine points inwards, so a seed gives the
        // same rock on every run. j stays between 0.64 and 1: for seed 3 and i = 0, sin(5.1) is
        // -0.93, j is 0.65 and the first point lies 0.27 w right of the centre.
        const float j = 0.82f + 0.18f * std::sin(static_cast<float>(seed) * 1.7f + i * 2.3f);
        ctrl.push_back(c + V(std::cos(a) * w * 0.42f * j, std::sin(a) * h * 0.34f * j));
    }
    // Points may reach 0.62 h + 0.34 h = 0.96 h, so those below the 0.9 h line are lifted to it.
    // This gives the rock a flat base at the height of its shadow; it has to come before the
    // smoothing.
    for (auto& q : ctrl) q.y = std::min(q.y, h * 0.9f);
    const Path rock = SmoothClosed(ctrl, 5);
    p.Fill(Ellipse({w * 0.5f, h * 0.9f}, w * 0.44f, h * 0.07f, 32), Hex(0x000000, 0.2f));
    p.Fill(rock, base);
    p.Fill(Band(rock, c, {0.2f, 1}, 70, 0.35f), Mix(base, Hex(0x000000), 0.3f));
    p.Fill(Band(rock, c, {-0.4f, -1}, 40, 0.3f), Mix(base, Hex(0xFFFFFF), 0.3f));
    p.Stroke(rock, h * 0.04f, Mix(base, Hex(0x000000), 0.7f));
    p.Stroke({c + V(-w * 0.05f, -h * 0.12f), c + V(w * 0.06f, h * 0.0f), c + V(w * 0.02f, h * 0.1f)}, h * 0.02f,
             Mix(base, Hex(0x000000), 0.55f), false);
}

void Fern(Painter& p, float w, float h, glm::vec4 base) {
    p.Fill(Ellipse({w * 0.5f, h * 0.92f}, w * 0.3f, h * 0.05f, 32), Hex(0x000000, 0.2f));
    const V root(w * 0.5f, h * 0.92f);
    for (int f = 0; f < 5; ++f) {
        // Five fronds fan out from -140 to -40 degrees in steps of 25; with y growing downwards,
        // -90 is straight up. The factor turns degrees into radians.
        const float ang = (-140.0f + 25.0f * f) * 0.0174533f;
        const V tip = root + V(std::cos(ang) * w * 0.45f, std::sin(ang) * h * 0.8f);
        const V mid = (root + tip) * 0.5f + V(std::cos(ang + 1.57f), std::sin(ang + 1.57f)) * (w * 0.06f);
        const Path spine = SmoothOpen({root, mid, tip}, 8);
        const glm::vec4 col = f % 2 == 0 ? base : Mix(base, Hex(0x000000), 0.2f);
        // Leaflets go on every second point, and i needs a neighbour on both sides for the
        // direction d. Writing the test as i + 1 < size() keeps it right for an empty path, where
        // size() - 1 would wrap round.
        for (size_t i = 1; i + 1 < spine.size(); i += 2) {
            const V d = glm::normalize(spine[i + 1] - spine[i - 1]);
            const V n(-d.y, d.x);
            // The leaflets shrink in a straight line from about 0.11 w near the root towards
            // nothing at the tip, which gives the frond its pointed shape.
            const float len = w * 0.11f * (1.0f - static_cast<float>(i) / static_cast<float>(spine.size()));
            for (float side : {1.0f, -1.0f}) {
                const Path leaf = {spine[i], spine[i] + d * len * 0.5f + n * side * len * 0.3f,
                                   spine[i] + n * side * len + d * len * 0.4f, spine[i] + d * len * 0.2f};
                p.Shape(SmoothClosed(leaf, 3), col, Mix(base, Hex(0x000000), 0.65f), h * 0.008f);
            }
        }
        p.Stroke(spine, h * 0.015f, Mix(base, Hex(0x000000), 0.6f), false);
    }
}

void Bones(Painter& p, float w, float h, bool skull) {
    const glm::vec4 bone = Hex(0xF1E6CC), line = Hex(0x5C4A32);
    p.Fill(Ellipse({w * 0.5f, h * 0.88f}, w * 0.42f, h * 0.07f, 32), Hex(0x000000, 0.2f));
    if (skull) {
        const Path head = SmoothClosed({{w * 0.2f, h * 0.55f},
                                        {w * 0.3f, h * 0.3f},
                                        {w * 0.6f, h * 0.28f},
                                        {w * 0.85f, h * 0.5f},
                                        {w * 0.82f, h * 0.72f},
                                        {w * 0.5f, h * 0.8f},
                                        {w * 0.25f, h * 0.75f}},
                                       6);
        p.Shape(head, bone, line, h * 0.035f);
        p.Fill(Ellipse({w * 0.42f, h * 0.5f}, w * 0.08f, h * 0.08f, 20), line);
        p.Fill(Ellipse({w * 0.66f, h * 0.56f}, w * 0.04f, h * 0.05f, 16), line);
        for (int i = 0; i < 5; ++i) {
            const float x = w * (0.48f + 0.07f * i);
            p.Shape({{x, h * 0.72f}, {x + w * 0.035f, h * 0.72f}, {x + w * 0.017f, h * 0.84f}}, Hex(0xFFFFFF), line,
                    h * 0.015f);
        }
    } else {
        // A rib cage: spine and curved ribs.
        p.Stroke({{w * 0.12f, h * 0.72f}, {w * 0.88f, h * 0.72f}}, h * 0.07f, line, false);
        p.Stroke({{w * 0.12f, h * 0.72f}, {w * 0.88f, h * 0.72f}}, h * 0.04f, bone, false);
        for (int i = 0; i < 5; ++i) {
            const float x = w * (0.22f + 0.14f * i);
            const Path rib = SmoothOpen({{x, h * 0.72f}, {x - w * 0.06f, h * 0.42f}, {x + w * 0.02f, h * 0.2f}}, 6);
            p.Stroke(rib, h * 0.065f, line, false);
            p.Stroke(rib, h * 0.035f, bone, false);
        }
    }
}

void Volcano(Painter& p, float w, float h) {
    p.Fill(Ellipse({w * 0.5f, h * 0.92f}, w * 0.48f, h * 0.06f, 40), Hex(0x000000, 0.25f));
    const Path cone = SmoothClosed({{w * 0.02f, h * 0.92f},
                                    {w * 0.3f, h * 0.45f},
                                    {w * 0.38f, h * 0.28f},
                                    {w * 0.62f, h * 0.28f},
                                    {w * 0.7f, h * 0.45f},
                                    {w * 0.98f, h * 0.92f}},
                                   6);
    p.Fill(cone, Painter::Vertical(h * 0.28f, h * 0.92f, Hex(0x8A5A44), Hex(0x5A3527)));
    p.Fill(Band(cone, {w * 0.5f, h * 0.7f}, {1, 0.4f}, 60, 0.35f), Hex(0x46291D));
    // Lava flowing from the crater.
    const Path lava = SmoothClosed({{w * 0.38f, h * 0.3f},
                                    {w * 0.62f, h * 0.3f},
                                    {w * 0.58f, h * 0.42f},
                                    {w * 0.6f, h * 0.6f},
                                    {w * 0.54f, h * 0.62f},
                                    {w * 0.5f, h * 0.45f},
                                    {w * 0.44f, h * 0.52f},
                                    {w * 0.4f, h * 0.4f}},
                                   5);
    p.Fill(lava, Painter::Vertical(h * 0.28f, h * 0.62f, Hex(0xFFD23F), Hex(0xF2542D)));
    p.Stroke(cone, h * 0.025f, Hex(0x2E1A12));
    for (int i = 0; i < 3; ++i) {
        // Each puff is further right, higher and larger than the one before. The third has its
        // centre at 0.08 h and a radius of 0.08 h, so it just touches the top of the image; a
        // further or bigger one would be cut off.
        const V c(w * (0.45f + 0.06f * i), h * (0.2f - 0.06f * i));
        p.Fill(Circle(c, h * (0.05f + 0.015f * i), 20), Hex(0x9A9A9A, 0.75f));
    }
}

void Ground(Painter& p, float w, float h) {
    // A seamless tile: base sand-green, soft blotches and pebbles wrapped at the edges.
    p.Rect(0, 0, w, h, Hex(0x9BC46A));
    // The generator is local and starts from a fixed number, so its sequence is the same each time
    // the tile is drawn. The start must not be zero, because shifts and exclusive ors would then
    // give zero for ever.
    uint32_t s = 12345;
    auto rnd = [&] {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        // Keeps four decimal digits: the result runs from 0 to 0.9999 and never reaches 1, so a
        // position made with it stays inside the tile.
        return static_cast<float>(s % 10000) / 10000.0f;
    };
    for (int i = 0; i < 26; ++i) {
        const V c(rnd() * w, rnd() * h);
        const float r = (0.04f + rnd() * 0.08f) * w;
        const glm::vec4 col = i % 3 == 0 ? Hex(0x8DB75D, 0.8f) : Hex(0xA9CF78, 0.7f);
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy) p.Fill(Ellipse(c + V(dx * w, dy * h), r, r * 0.7f, 24, rnd() * 180), col);
    }
    for (int i = 0; i < 40; ++i) {
        const V c(rnd() * w, rnd() * h);
        const bool grass = i % 2 == 0;
        // Nine copies, shifted by whole tiles: a mark that crosses the right edge is completed by
        // its copy at the left, and the diagonal shifts take care of the corners. c is chosen
        // before these loops, so that all copies agree on the place.
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy) {
                const V q = c + V(dx * w, dy * h);
                if (grass) {
                    for (int b = -1; b <= 1; ++b)
                        p.Stroke({q, q + V(b * w * 0.012f, -h * 0.03f)}, w * 0.006f, Hex(0x6E9E45), false);
                } else {
                    p.Fill(Ellipse(q, w * 0.008f, w * 0.006f, 12), Hex(0xC9B58E));
                }
            }
    }
}

// Small field decorations, scattered over the whole arena under the dinosaurs: low enough
// never to hide one (a tuft or a bush stays under a hatchling's height).
void Tuft(Painter& p, float w, float h, glm::vec4 base) {
    p.Fill(Ellipse({w * 0.5f, h * 0.88f}, w * 0.3f, h * 0.07f, 24), Hex(0x000000, 0.16f));
    const V root(w * 0.5f, h * 0.88f);
    for (int b = 0; b < 7; ++b) {
        // t runs from -1 at the left blade through 0 to 1 at the right. It spreads the tips to
        // 0.36 w on either side, and its square lowers them evenly: the middle blade is 0.78 h
        // tall, the outer ones 0.46 h.
        const float t = (static_cast<float>(b) - 3.0f) / 3.0f;
        const V tip = root + V(t * w * 0.36f, -h * (0.78f - 0.32f * t * t));
        const V side(w * 0.045f, 0);
        const Path blade = SmoothClosed({root - side, (root + tip) * 0.5f + V(t * w * 0.06f, 0), tip, root + side}, 3);
        const glm::vec4 col = b % 2 == 0 ? base : Mix(base, Hex(0xFFFFFF), 0.18f);
        p.Shape(blade, col, Mix(base, Hex(0x000000), 0.55f), h * 0.025f);
    }
}

void Pebbles(Painter& p, float w, float h, glm::vec4 base) {
    const V at[] = {{0.3f, 0.66f}, {0.62f, 0.6f}, {0.48f, 0.8f}, {0.76f, 0.78f}};
    // Pairs up with at by index; a new pebble needs an entry in both and a higher bound in the
    // loop.
    const float r[] = {0.16f, 0.12f, 0.1f, 0.07f};
    for (int i = 0; i < 4; ++i) {
        const V c(w * at[i].x, h * at[i].y);
        p.Fill(Ellipse(c + V(0, h * r[i] * 0.6f), w * r[i], h * r[i] * 0.35f, 20), Hex(0x000000, 0.18f));
        const Path stone = Ellipse(c, w * r[i], h * r[i] * 0.75f, 24, 8.0f * i);
        p.Shape(stone, Mix(base, Hex(0xFFFFFF), 0.08f * i), Mix(base, Hex(0x000000), 0.6f), h * 0.03f);
        p.Fill(Ellipse(c + V(-w * r[i] * 0.3f, -h * r[i] * 0.3f), w * r[i] * 0.35f, h * r[i] * 0.2f, 12),
               Hex(0xFFFFFF, 0.35f));
    }
}

void Bush(Painter& p, float w, float h, glm::vec4 base, glm::vec4 berry) {
    p.Fill(Ellipse({w * 0.5f, h * 0.9f}, w * 0.42f, h * 0.07f, 32), Hex(0x000000, 0.2f));
    const V lobes[] = {{0.28f, 0.66f}, {0.72f, 0.66f}, {0.5f, 0.5f}, {0.38f, 0.44f}, {0.62f, 0.44f}};
    // Radii as fractions of the width, by the same index as lobes. They are used for both axes, so
    // that the lobes stay round in an image that is not square.
    const float r[] = {0.22f, 0.22f, 0.26f, 0.18f, 0.18f};
    const glm::vec4 dark = Mix(base, Hex(0x000000), 0.6f);
    // The dark pass goes over all five lobes first, each 0.03 h larger (4.8 px at h = 160). Once
    // the leaf colour covers them, dark shows only round the whole bush; an outline drawn lobe by
    // lobe would leave lines across the inside.
    for (int i = 0; i < 5; ++i) p.Fill(Circle({w * lobes[i].x, h * lobes[i].y}, w * r[i] + h * 0.03f, 32), dark);
    for (int i = 0; i < 5; ++i) {
        const V c(w * lobes[i].x, h * lobes[i].y);
        p.Fill(Circle(c, w * r[i], 32), i < 2 ? Mix(base, Hex(0x000000), 0.15f) : base);
        p.Fill(Ellipse(c + V(-w * r[i] * 0.3f, -w * r[i] * 0.35f), w * r[i] * 0.45f, w * r[i] * 0.28f, 16, -20),
               Mix(base, Hex(0xFFFFFF), 0.25f));
    }
    for (V b : {V(0.36f, 0.58f), V(0.6f, 0.52f), V(0.7f, 0.7f), V(0.46f, 0.72f)})
        p.Shape(Circle({w * b.x, h * b.y}, w * 0.035f, 12), berry, dark, h * 0.012f);
}

void Tree(Painter& p, float w, float h, glm::vec4 leaves) {
    p.Fill(Ellipse({w * 0.5f, h * 0.93f}, w * 0.34f, h * 0.045f, 32), Hex(0x000000, 0.22f));
    const Path trunk =
        SmoothClosed({{w * 0.43f, h * 0.93f}, {w * 0.46f, h * 0.5f}, {w * 0.54f, h * 0.5f}, {w * 0.57f, h * 0.93f}}, 3);
    p.Shape(trunk, Hex(0x8A5A34), Hex(0x3B2414), h * 0.015f);
    // A palm-like crown of fronds: reads as a tree from far off.
    const V top(w * 0.5f, h * 0.42f);
    for (int f = 0; f < 7; ++f) {
        const float ang = (-180.0f + 30.0f * f) * 0.0174533f;
        // The seven fronds go from straight left over the top to straight right, 30 degrees apart.
        // The added 0.12 h makes them droop: the side tips end 0.12 h below the crown's centre,
        // the middle one only 0.14 h above it.
        const V tip = top + V(std::cos(ang) * w * 0.46f, std::sin(ang) * h * 0.26f + h * 0.12f);
        const V mid = (top + tip) * 0.5f + V(0, -h * 0.08f);
        // n is square to the frond and 0.04 h long, so the frond is about 0.08 h wide in the
        // middle. tip differs from top for all seven angles, so the vector to normalise is not
        // zero.
        const V n = glm::normalize(V(-(tip - top).y, (tip - top).x)) * (h * 0.04f);
        const Path frond = SmoothClosed({top, mid + n, tip, mid - n}, 4);
        const glm::vec4 col = f % 2 == 0 ? leaves : Mix(leaves, Hex(0x000000), 0.18f);
        p.Shape(frond, col, Mix(leaves, Hex(0x000000), 0.6f), h * 0.012f);
    }
    p.Fill(Circle(top, w * 0.05f, 16), Hex(0x6B4426));
}

void Bone(Painter& p, float w, float h) {
    const glm::vec4 bone = Hex(0xF1E6CC), line = Hex(0x5C4A32);
    p.Fill(Ellipse({w * 0.5f, h * 0.78f}, w * 0.36f, h * 0.08f, 24), Hex(0x000000, 0.16f));
    const V a(w * 0.22f, h * 0.66f), b(w * 0.78f, h * 0.5f);
    // The order makes one outlined bone out of loose parts: a wide dark shaft, the outlined knobs,
    // then a light shaft over both, which wipes out the knobs' outlines where it enters them. The
    // dark edge left along the shaft is (0.2 - 0.12) / 2 = 0.04 h.
    p.Stroke({a, b}, h * 0.2f, line, false);
    for (V k : {a, b})
        for (float s : {-1.0f, 1.0f}) p.Shape(Circle(k + V(0, s * h * 0.08f), h * 0.1f, 16), bone, line, h * 0.04f);
    p.Stroke({a, b}, h * 0.12f, bone, false);
}

void GroundFootprint(Painter& p, float w, float h) {
    // A three-toed print pressed into the ground: drawn flat, so only darker ground shows.
    const glm::vec4 ink = Hex(0x2B1D14, 0.22f);
    p.Fill(Ellipse({w * 0.5f, h * 0.66f}, w * 0.16f, h * 0.2f, 24), ink);
    for (int t = -1; t <= 1; ++t) {
        // The toes point 32 degrees to the left, straight up and 32 degrees to the right; the
        // middle tip ends at 0.52 h - 0.42 h = 0.1 h.
        const float ang = (-90.0f + 32.0f * t) * 0.0174533f;
        const V base(w * 0.5f, h * 0.52f);
        const V tip = base + V(std::cos(ang) * w * 0.3f, std::sin(ang) * h * 0.42f);
        p.Stroke({base, tip}, w * 0.09f, ink, false);
        p.Fill(Circle(tip, w * 0.06f, 12), ink);
    }
}

void Crack(Painter& p, float w, float h) {
    // A glowing fissure for the volcano field.
    const Path line = {{w * 0.08f, h * 0.5f},
                       {w * 0.3f, h * 0.4f},
                       {w * 0.45f, h * 0.6f},
                       {w * 0.66f, h * 0.45f},
                       {w * 0.92f, h * 0.55f}};
    // One line, three widths: a faint glow, the dark crack and a bright core, 14, 6.4 and 2.6 px
    // at h = 64. They must go from wide to narrow, or the wider ones would cover the rest.
    p.Stroke(line, h * 0.22f, Hex(0xF2542D, 0.25f), false);
    p.Stroke(line, h * 0.1f, Hex(0x3A2418), false);
    p.Stroke(line, h * 0.04f, Hex(0xFFB03B), false);
}

} // namespace

// Works in two stages: it first lists every image as a Job, then draws and saves them in that
// order. A second argument, if given, names a folder for a preview sheet of all images. The exit
// code is 2 when the assets folder is missing from the command line, 1 when an image or the
// manifest cannot be written or an exception is caught, and 0 once the manifest is written.
int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s ASSETS_DIR\n", argv[0]);
        return 2;
    }
    std::vector<Job> jobs;
    // Bonus icons.
    jobs.push_back({"Icons/Bonus/HEART", 256, 256, [](Painter& p, float s, float) {
                        // Square images use the first size and leave the second unnamed, so w and
                        // h in their entries must be equal; with a smaller h the bottom of the
                        // drawing would be lost.
                        Badge(p, s, Hex(0xFF9BB0), Hex(0xE0456A));
                        const Path h = Heart({s * 0.5f, s * 0.53f}, s * 0.56f);
                        p.Shape(h, Hex(0xFF2D4B), kLine, s * 0.04f);
                        p.Fill(Ellipse({s * 0.39f, s * 0.4f}, s * 0.06f, s * 0.035f, 16, -35), Hex(0xFFFFFF, 0.8f));
                    }});
    jobs.push_back({"Icons/Bonus/LEVEL_MAX", 256, 256, [](Painter& p, float s, float) {
                        Badge(p, s, Hex(0xFFC36B), Hex(0xF0661E));
                        for (int k = 0; k < 2; ++k) {
                            const float y = s * (0.56f - 0.2f * k);
                            const Path chevron = {{s * 0.26f, y + s * 0.12f}, {s * 0.5f, y - s * 0.12f},
                                                  {s * 0.74f, y + s * 0.12f}, {s * 0.64f, y + s * 0.2f},
                                                  {s * 0.5f, y + s * 0.06f},  {s * 0.36f, y + s * 0.2f}};
                            p.Shape(chevron, k == 0 ? Hex(0xFFF2C9) : Hex(0xFFFFFF), kLine, s * 0.035f);
                        }
                        p.Fill(StarUp({s * 0.72f, s * 0.27f}, s * 0.08f, s * 0.035f), Hex(0xFFFFFF));
                    }});
    jobs.push_back(
        {"Icons/Bonus/EXP_X2", 256, 256, [](Painter& p, float s, float) {
             Badge(p, s, Hex(0xB9F06B), Hex(0x3FA535));
             // Meat with "x2" beside it.
             Path leg = Rotate(Ellipse({s * 0.38f, s * 0.56f}, s * 0.17f, s * 0.13f, 40), {s * 0.38f, s * 0.56f}, -45);
             p.Stroke({{s * 0.45f, s * 0.49f}, {s * 0.56f, s * 0.37f}}, s * 0.07f, kLine, false);
             p.Stroke({{s * 0.45f, s * 0.49f}, {s * 0.56f, s * 0.37f}}, s * 0.04f, Hex(0xF6EEDC), false);
             p.Shape(Circle({s * 0.58f, s * 0.33f}, s * 0.045f, 16), Hex(0xF6EEDC), kLine, s * 0.025f);
             p.Shape(leg, Hex(0xC8552E), kLine, s * 0.035f);
             const glm::vec4 ink = Hex(0xFFFFFF);
             // Both strokes of the x and the digit are laid down in dark before any white goes on.
             // Outlining them one at a time would draw the dark edge of the second stroke across
             // the white of the first.
             p.Stroke({{s * 0.56f, s * 0.58f}, {s * 0.66f, s * 0.7f}}, s * 0.1f, kLine, false);
             p.Stroke({{s * 0.66f, s * 0.58f}, {s * 0.56f, s * 0.7f}}, s * 0.1f, kLine, false);
             Glyph2(p, {s * 0.66f, s * 0.48f}, s * 0.2f, kLine, s * 0.1f);
             p.Stroke({{s * 0.56f, s * 0.58f}, {s * 0.66f, s * 0.7f}}, s * 0.055f, ink, false);
             p.Stroke({{s * 0.66f, s * 0.58f}, {s * 0.56f, s * 0.7f}}, s * 0.055f, ink, false);
             Glyph2(p, {s * 0.66f, s * 0.48f}, s * 0.2f, ink, s * 0.055f);
         }});
    jobs.push_back({"Icons/Bonus/BOOM", 256, 256, [](Painter& p, float s, float) {
                        Badge(p, s, Hex(0xFF8A5B), Hex(0xC9302C));
                        p.Fill(Star({s * 0.5f, s * 0.52f}, s * 0.34f, s * 0.22f, 10, 0), Hex(0xFFD23F));
                        const V c(s * 0.48f, s * 0.56f);
                        p.Shape(Circle(c, s * 0.19f, 48), Hex(0x2A2A33), kLine, s * 0.03f);
                        p.Fill(Ellipse(c + V(-s * 0.07f, -s * 0.07f), s * 0.05f, s * 0.03f, 16, -40),
                               Hex(0xFFFFFF, 0.5f));
                        p.Shape(RoundedRect({s * 0.52f, s * 0.33f}, {s * 0.64f, s * 0.42f}, s * 0.02f), Hex(0x55555F),
                                kLine, s * 0.025f);
                        p.Stroke(SmoothOpen({{s * 0.6f, s * 0.34f}, {s * 0.66f, s * 0.26f}, {s * 0.72f, s * 0.24f}}, 5),
                                 s * 0.025f, Hex(0x8A6A3A), false);
                        p.Fill(StarUp({s * 0.73f, s * 0.23f}, s * 0.07f, s * 0.03f, 6), Hex(0xFFF5B0));
                    }});
    jobs.push_back({"Icons/Bonus/IMMORTAL", 256, 256, [](Painter& p, float s, float) {
                        Badge(p, s, Hex(0x8FD8FF), Hex(0x2F7FE0));
                        const Path sh = SmoothClosed({{s * 0.28f, s * 0.28f},
                                                      {s * 0.5f, s * 0.22f},
                                                      {s * 0.72f, s * 0.28f},
                                                      {s * 0.7f, s * 0.55f},
                                                      {s * 0.5f, s * 0.8f},
                                                      {s * 0.3f, s * 0.55f}},
                                                     6);
                        p.Shape(sh, Painter::Vertical(s * 0.22f, s * 0.8f, Hex(0xFFFFFF), Hex(0xBFE3FF))(V(0)), kLine,
                                s * 0.04f);
                        p.Fill(Band(sh, {s * 0.5f, s * 0.48f}, {1, 0.3f}, 70, 0.5f), Hex(0x9CCBF2));
                        p.Fill(StarUp({s * 0.5f, s * 0.5f}, s * 0.11f, s * 0.045f), Hex(0xFFC53D));
                    }});
    // Flags.
    for (const std::string& code : FlagCodes())
        jobs.push_back({"Flags/" + code, 192, 128, [code](Painter& p, float w, float h) { DrawFlag(p, code, w, h); }});
    jobs.push_back({"Flags/Default", 192, 128, [](Painter& p, float w, float h) { DrawFlag(p, "Default", w, h); }});
    // Arena.
    jobs.push_back({"Arena/Ground", 512, 512, Ground});
    jobs.push_back(
        {"Arena/Decor/Rock1", 256, 192, [](Painter& p, float w, float h) { Rock(p, w, h, 3, Hex(0x9C958A)); }});
    jobs.push_back(
        {"Arena/Decor/Rock2", 256, 192, [](Painter& p, float w, float h) { Rock(p, w, h, 8, Hex(0x8E8272)); }});
    jobs.push_back({"Arena/Decor/Fern1", 256, 256, [](Painter& p, float w, float h) { Fern(p, w, h, Hex(0x4FA83D)); }});
    jobs.push_back({"Arena/Decor/Fern2", 256, 256, [](Painter& p, float w, float h) { Fern(p, w, h, Hex(0x7DBA3A)); }});
    jobs.push_back({"Arena/Decor/Ribs", 256, 192, [](Painter& p, float w, float h) { Bones(p, w, h, false); }});
    jobs.push_back({"Arena/Decor/Skull", 256, 192, [](Painter& p, float w, float h) { Bones(p, w, h, true); }});
    jobs.push_back({"Arena/Decor/Volcano", 512, 384, Volcano});
    jobs.push_back({"Arena/Decor/Tuft", 128, 96, [](Painter& p, float w, float h) { Tuft(p, w, h, Hex(0x5FAE3E)); }});
    jobs.push_back(
        {"Arena/Decor/TuftDry", 128, 96, [](Painter& p, float w, float h) { Tuft(p, w, h, Hex(0xB8A55A)); }});
    jobs.push_back(
        {"Arena/Decor/Pebbles", 128, 96, [](Painter& p, float w, float h) { Pebbles(p, w, h, Hex(0x9C958A)); }});
    jobs.push_back(
        {"Arena/Decor/PebblesDark", 128, 96, [](Painter& p, float w, float h) { Pebbles(p, w, h, Hex(0x5E5550)); }});
    jobs.push_back({"Arena/Decor/Bush", 192, 160,
                    [](Painter& p, float w, float h) { Bush(p, w, h, Hex(0x4E9E3A), Hex(0xE0456A)); }});
    jobs.push_back({"Arena/Decor/BushDry", 192, 160,
                    [](Painter& p, float w, float h) { Bush(p, w, h, Hex(0x9A8A48), Hex(0xF0A31A)); }});
    jobs.push_back({"Arena/Decor/Tree", 256, 384, [](Painter& p, float w, float h) { Tree(p, w, h, Hex(0x3F9A3A)); }});
    jobs.push_back(
        {"Arena/Decor/TreeDead", 256, 384, [](Painter& p, float w, float h) { Tree(p, w, h, Hex(0x6B5A44)); }});
    jobs.push_back({"Arena/Decor/Bone", 128, 64, Bone});
    jobs.push_back({"Arena/Decor/Footprint", 64, 64, GroundFootprint});
    jobs.push_back({"Arena/Decor/Crack", 256, 64, Crack});
    // UI.
    jobs.push_back({"UI/Panel", 160, 160, [](Painter& p, float w, float h) {
                        // Margins, corners and line widths are in pixels here, not fractions, so
                        // they keep their thickness if the image size is changed. The shadow is
                        // the body moved down by 6 px: at 160 px the body ends at y = 152 and the
                        // shadow at 158.
                        p.Fill(RoundedRect({6, 10}, {w - 6, h - 2}, 36), Hex(0x000000, 0.3f));
                        const Path body = RoundedRect({6, 4}, {w - 6, h - 8}, 36);
                        p.Fill(body, Painter::Vertical(4, h - 8, Hex(0xFFF6E0), Hex(0xF3DDB0)));
                        p.Stroke(RoundedRect({18, 16}, {w - 18, h - 20}, 26), 3, Hex(0xE2C48E));
                        p.Stroke(body, 8, kLine);
                    }});
    jobs.push_back({"UI/PanelDark", 160, 160, [](Painter& p, float w, float h) {
                        const Path body = RoundedRect({6, 4}, {w - 6, h - 8}, 36);
                        p.Fill(body, Painter::Vertical(4, h - 8, Hex(0x4B3A6B), Hex(0x2E2346)));
                        p.Stroke(body, 8, Hex(0x150E22));
                    }});
    // White, for tiles and rows tinted at run time: the outline stays dark under any tint.
    jobs.push_back({"UI/Tile", 160, 160, [](Painter& p, float w, float h) {
                        p.Fill(RoundedRect({6, 10}, {w - 6, h - 2}, 36), Hex(0x000000, 0.3f));
                        const Path body = RoundedRect({6, 4}, {w - 6, h - 8}, 36);
                        p.Fill(body, Painter::Vertical(4, h - 8, Hex(0xFFFFFF), Hex(0xD8D8D8)));
                        p.Fill(RoundedRect({20, 14}, {w - 20, 40}, 14), Hex(0xFFFFFF, 0.45f));
                        p.Stroke(body, 8, kLine);
                    }});
    jobs.push_back(
        {"UI/Title", 320, 96, [](Painter& p, float w, float h) {
             const Path ribbon = {
                 {0, h * 0.3f}, {w * 0.12f, h * 0.3f}, {w * 0.12f, h * 0.85f}, {0, h * 0.85f}, {w * 0.05f, h * 0.57f}};
             p.Shape(ribbon, Hex(0xC0392B), kLine, 5);
             // Flipping x about the left edge and moving by w turns x into w - x, so the right
             // tail mirrors the left: at 320 px an edge at 38.4 goes to 281.6.
             Path r2 = Translate(Scale(ribbon, {0, 0}, {-1, 1}), {w, 0});
             p.Shape(r2, Hex(0xC0392B), kLine, 5);
             const Path band = RoundedRect({w * 0.08f, h * 0.12f}, {w * 0.92f, h * 0.75f}, 16);
             p.Shape(band, Hex(0xE74C3C), kLine, 6);
             p.Fill(RoundedRect({w * 0.12f, h * 0.18f}, {w * 0.88f, h * 0.34f}, 8), Hex(0xFFFFFF, 0.25f));
         }});
    // Two rounds over three colours give six images; the raised ones keep the plain name and the
    // others get the suffix. Each lambda copies pressed, which is gone after its round.
    for (bool pressed : {false, true}) {
        const std::string suffix = pressed ? "Pressed" : "";
        jobs.push_back({"UI/Button/Green" + suffix, 256, 112, [pressed](Painter& p, float w, float h) {
                            Button(p, w, h, Hex(0x8EE05A), Hex(0x3FAE2A), Hex(0x23781A), pressed);
                        }});
        jobs.push_back({"UI/Button/Yellow" + suffix, 256, 112, [pressed](Painter& p, float w, float h) {
                            Button(p, w, h, Hex(0xFFE15A), Hex(0xF5A418), Hex(0xB86E0A), pressed);
                        }});
        jobs.push_back({"UI/Button/Grey" + suffix, 256, 112, [pressed](Painter& p, float w, float h) {
                            Button(p, w, h, Hex(0xD6D6D6), Hex(0xA2A2A2), Hex(0x6E6E6E), pressed);
                        }});
    }
    jobs.push_back({"UI/Bar/Back", 256, 48, [](Painter& p, float w, float h) {
                        // The radius is half the bar's height, (48 - 6) / 2 = 21 px, which makes
                        // the ends full half circles.
                        const Path bar = RoundedRect({3, 3}, {w - 3, h - 3}, h * 0.5f - 3);
                        p.Fill(bar, Hex(0x3A2A20, 0.85f));
                        p.Stroke(bar, 6, kLine);
                    }});
    // The outer lambda captures by reference because it adds to jobs and is used only here in
    // main. The inner one copies a and b, since they are parameters that no longer exist when draw
    // runs. The coloured bar lies 3 px further in than the one of Back.
    auto fill = [&](const std::string& name, glm::vec4 a, glm::vec4 b) {
        jobs.push_back({"UI/Bar/" + name, 256, 48, [a, b](Painter& p, float w, float h) {
                            const Path bar = RoundedRect({6, 6}, {w - 6, h - 6}, h * 0.5f - 6);
                            p.Fill(bar, Painter::Vertical(6, h - 6, a, b));
                            p.Fill(RoundedRect({14, 10}, {w - 14, h * 0.42f}, 6), Hex(0xFFFFFF, 0.35f));
                        }});
    };
    fill("Exp", Hex(0x9BF06B), Hex(0x2FB04A));
    fill("Gold", Hex(0xFFE36B), Hex(0xF08A1A));
    fill("Hp", Hex(0xFF8A8A), Hex(0xD62E3C));
    fill("Blue", Hex(0x8FD8FF), Hex(0x2F7FE0));
    // Neutral, for bars whose colour is set at run time (the segmented heart bar).
    fill("White", Hex(0xFFFFFF), Hex(0xC4C4C4));
    jobs.push_back({"UI/Heart", 96, 96, [](Painter& p, float s, float) {
                        p.Shape(Heart({s * 0.5f, s * 0.55f}, s * 0.82f), Hex(0xFF2D4B), kLine, s * 0.07f);
                        p.Fill(Ellipse({s * 0.34f, s * 0.38f}, s * 0.08f, s * 0.05f, 16, -35), Hex(0xFFFFFF, 0.8f));
                    }});
    jobs.push_back({"UI/HeartEmpty", 96, 96, [](Painter& p, float s, float) {
                        // Same centre, size and line as UI/Heart, without the glint, so the two
                        // can be swapped without a jump.
                        p.Shape(Heart({s * 0.5f, s * 0.55f}, s * 0.82f), Hex(0x5A4A48), kLine, s * 0.07f);
                    }});
    jobs.push_back({"UI/Video", 96, 96, [](Painter& p, float s, float) {
                        p.Shape(RoundedRect({s * 0.1f, s * 0.22f}, {s * 0.9f, s * 0.78f}, s * 0.12f), Hex(0xFFFFFF),
                                kLine, s * 0.07f);
                        p.Fill({{s * 0.42f, s * 0.36f}, {s * 0.64f, s * 0.5f}, {s * 0.42f, s * 0.64f}}, Hex(0xE74C3C));
                    }});
    jobs.push_back({"UI/Close", 96, 96, [](Painter& p, float s, float) {
                        p.Shape(Circle({s * 0.5f, s * 0.5f}, s * 0.42f, 40), Hex(0xE74C3C), kLine, s * 0.07f);
                        p.Stroke({{s * 0.35f, s * 0.35f}, {s * 0.65f, s * 0.65f}}, s * 0.1f, Hex(0xFFFFFF), false);
                        p.Stroke({{s * 0.65f, s * 0.35f}, {s * 0.35f, s * 0.65f}}, s * 0.1f, Hex(0xFFFFFF), false);
                    }});
    // The gold tree and the offline reward.
    jobs.push_back({"UI/Tree/Garden", 720, 560, TreeGarden});
    for (int stage = 0; stage < 4; ++stage)
        jobs.push_back({"UI/Tree/Stage" + std::to_string(stage), 512, 512,
                        [stage](Painter& p, float w, float h) { TreeStage(p, w, h, stage); }});
    jobs.push_back({"UI/Tree/Rays", 512, 512, TreeRays});
    jobs.push_back({"UI/Offline/Chest", 512, 448, OfflineChest});
    jobs.push_back({"UI/Offline/Clock", 96, 96, [](Painter& p, float s, float) { OfflineClock(p, s); }});
    jobs.push_back({"UI/Spinner", 96, 96, [](Painter& p, float s, float) { LoadingSpinner(p, s); }});
    // Settings and the developer panel.
    const std::pair<const char*, void (*)(Painter&, float)> settingIcons[] = {
        {"UI/Icon/Sound", IconSound},
        {"UI/Icon/Music", IconMusic},
        {"UI/Icon/Vibration", IconVibration},
        {"UI/Icon/Globe", IconGlobe},
        {"UI/CheckBox", CheckBox},
        {"UI/CheckTick", CheckTick},
        {"UI/Icon/Eye", [](Painter& p, float s) { IconEye(p, s, true); }},
        {"UI/Icon/EyeShut", [](Painter& p, float s) { IconEye(p, s, false); }}};
    // The table holds plain function pointers, which works for the two eye entries because their
    // lambdas capture nothing. draw is copied into the job, so the table need not outlive the
    // loop; capturing a structured binding like this needs C++20.
    for (const auto& [path, draw] : settingIcons)
        jobs.push_back({path, 128, 128, [draw](Painter& p, float s, float) { draw(p, s); }});
    // Splash and start scene.
    for (int type = 1; type <= 3; ++type)
        jobs.push_back({"UI/Splash/Logo" + std::to_string(type), 640, 640,
                        [type](Painter& p, float s, float) { SplashLogo(p, s, type); }});
    jobs.push_back({"UI/Splash/Glow", 512, 512, SplashGlow});
    jobs.push_back({"UI/Splash/StartBackground", 540, 960, StartBackground});
    // Pickups and effects.
    jobs.push_back({"Items/Coin", 128, 128, [](Painter& p, float s, float) { Coin(p, s); }});
    jobs.push_back({"Items/Meat", 128, 128, [](Painter& p, float s, float) { Meat(p, s); }});
    jobs.push_back(
        {"Fx/Meteor", 192, 192, [](Painter& p, float s, float) {
             const V c(s * 0.62f, s * 0.62f);
             // The tail tapers to the upper left corner, and its two base points lie on either
             // side of c, across the direction of flight. A shorter, brighter one goes inside it,
             // and the rock comes last to cover the wide ends.
             const Path tail = {{s * 0.05f, s * 0.05f}, c + V(-s * 0.14f, s * 0.12f), c + V(s * 0.12f, -s * 0.14f)};
             p.Fill(tail, Hex(0xFFB347, 0.55f));
             p.Fill({{s * 0.18f, s * 0.18f}, c + V(-s * 0.1f, s * 0.08f), c + V(s * 0.08f, -s * 0.1f)},
                    Hex(0xFFE27A, 0.8f));
             const Path rock = SmoothClosed(Star(c, s * 0.2f, s * 0.16f, 6, 10), 4);
             p.Shape(rock, Hex(0x7A5545), kLine, s * 0.035f);
             p.Fill(Band(rock, c, {1, 1}, 60, 0.35f), Hex(0x5A3B30));
             p.Fill(Circle(c + V(-s * 0.05f, -s * 0.04f), s * 0.04f, 14), Hex(0xFF7A3A));
         }});
    jobs.push_back({"Fx/Crater", 256, 128, [](Painter& p, float w, float h) {
                        p.Fill(Ellipse({w * 0.5f, h * 0.5f}, w * 0.46f, h * 0.42f, 48), Hex(0x5A4030, 0.9f));
                        // The inner ellipses slide down from 0.5 h to 0.55 h and 0.58 h. More of
                        // the far wall shows than of the near one, 0.19 h against 0.09 h, so the
                        // hole seems to be seen at a slant.
                        p.Fill(Ellipse({w * 0.5f, h * 0.55f}, w * 0.34f, h * 0.28f, 48), Hex(0x2E2018));
                        p.Fill(Ellipse({w * 0.5f, h * 0.58f}, w * 0.16f, h * 0.12f, 32), Hex(0xF2542D, 0.8f));
                        p.Stroke(Ellipse({w * 0.5f, h * 0.5f}, w * 0.46f, h * 0.42f, 48), h * 0.05f, Hex(0x8A6A50));
                    }});
    jobs.push_back({"Fx/Portal", 256, 256, [](Painter& p, float s, float) {
                        const V c(s * 0.5f, s * 0.5f);
                        for (int i = 0; i < 6; ++i) {
                            const float r = s * (0.46f - 0.065f * i);
                            p.Fill(Ellipse(c, r, r, 56),
                                   Mix(Hex(0x6A1FD0), Hex(0x2EF2C8), static_cast<float>(i) / 5.0f) *
                                       glm::vec4(1, 1, 1, 0.9f));
                        }
                        for (int k = 0; k < 4; ++k) {
                            Path arm;
                            for (int i = 0; i <= 16; ++i) {
                                // Each arm is a spiral from near the rim to the centre: t takes
                                // the angle through 4 radians, about 229 degrees, while the radius
                                // falls from 0.42 s to 0. k starts the four arms a quarter turn
                                // apart.
                                const float t = i / 16.0f, a = t * 4.0f + k * 1.5708f;
                                arm.push_back(c + V(std::cos(a), std::sin(a)) * (s * 0.42f * (1 - t)));
                            }
                            p.Stroke(arm, s * 0.025f, Hex(0xFFFFFF, 0.7f), false);
                        }
                        p.Stroke(Circle(c, s * 0.46f, 56), s * 0.03f, Hex(0x2A0E5A));
                    }});
    jobs.push_back({"Fx/Shield", 256, 256, [](Painter& p, float s, float) {
                        const V c(s * 0.5f, s * 0.5f);
                        p.Fill(Circle(c, s * 0.47f, 64), Hex(0x7CD4FF, 0.22f));
                        p.Fill(Band(Circle(c, s * 0.47f, 64), c, {0, 1}, 80, 0.18f), Hex(0x7CD4FF, 0.35f));
                        p.Stroke(Circle(c, s * 0.46f, 64), s * 0.025f, Hex(0xBFEFFF, 0.9f));
                        p.Fill(Ellipse(c + V(-s * 0.2f, -s * 0.24f), s * 0.1f, s * 0.05f, 20, -35),
                               Hex(0xFFFFFF, 0.6f));
                    }});
    jobs.push_back({"Fx/Warning", 192, 192, [](Painter& p, float s, float) {
                        const Path rounded =
                            SmoothClosed({{s * 0.5f, s * 0.1f}, {s * 0.92f, s * 0.84f}, {s * 0.08f, s * 0.84f}}, 1);
                        p.Shape(rounded, Hex(0xFFD23F), kLine, s * 0.06f);
                        p.Stroke({{s * 0.5f, s * 0.34f}, {s * 0.5f, s * 0.6f}}, s * 0.1f, kLine, false);
                        p.Fill(Circle({s * 0.5f, s * 0.73f}, s * 0.055f, 16), kLine);
                    }});
    jobs.push_back(
        {"Fx/Target", 256, 128, [](Painter& p, float w, float h) {
             p.Fill(Ellipse({w * 0.5f, h * 0.5f}, w * 0.46f, h * 0.42f, 56), Hex(0xFF3B30, 0.25f));
             p.Stroke(Ellipse({w * 0.5f, h * 0.5f}, w * 0.44f, h * 0.4f, 56), h * 0.06f, Hex(0xFF3B30, 0.9f));
             p.Stroke(Ellipse({w * 0.5f, h * 0.5f}, w * 0.22f, h * 0.2f, 40), h * 0.05f, Hex(0xFF3B30, 0.9f));
         }});
    jobs.push_back(
        {"Fx/Particle", 64, 64, [](Painter& p, float s, float) {
             // Eight discs shrink from 0.48 s to 0.095 s while their alpha grows from 0.12 to
             // 0.26. They build up where they overlap, so the dot is densest in the middle and
             // fades out in small steps.
             for (int i = 0; i < 8; ++i)
                 p.Fill(Circle({s * 0.5f, s * 0.5f}, s * (0.48f - 0.055f * i), 32), Hex(0xFFFFFF, 0.12f + 0.02f * i));
         }});
    jobs.push_back({"Fx/Sparkle", 64, 64, [](Painter& p, float s, float) {
                        p.Fill(Star({s * 0.5f, s * 0.5f}, s * 0.48f, s * 0.1f, 4, -90), Hex(0xFFFFFF));
                    }});
    jobs.push_back({"Fx/Ring", 256, 256, [](Painter& p, float s, float) {
                        // A firm ring first, then a faint one twice as wide over it, which softens
                        // both edges. The wide one extends to 0.42 s + 0.08 s = 0.5 s, right to
                        // the border of the image.
                        p.Stroke(Circle({s * 0.5f, s * 0.5f}, s * 0.42f, 72), s * 0.08f, Hex(0xFFFFFF, 0.9f));
                        p.Stroke(Circle({s * 0.5f, s * 0.5f}, s * 0.42f, 72), s * 0.16f, Hex(0xFFFFFF, 0.3f));
                    }});
    jobs.push_back({"Fx/ThreatRing", 256, 256, [](Painter& p, float s, float) {
                        // A soft disc with a bright rim, white to be tinted by the relation.
                        for (int i = 0; i < 6; ++i)
                            p.Fill(Circle({s * 0.5f, s * 0.5f}, s * (0.44f - 0.05f * i), 64), Hex(0xFFFFFF, 0.06f));
                        p.Stroke(Circle({s * 0.5f, s * 0.5f}, s * 0.44f, 72), s * 0.05f, Hex(0xFFFFFF, 0.95f));
                    }});
    jobs.push_back({"Fx/Crown", 128, 96, [](Painter& p, float w, float h) {
                        const Path crown = {{w * 0.12f, h * 0.86f}, {w * 0.08f, h * 0.3f}, {w * 0.3f, h * 0.55f},
                                            {w * 0.5f, h * 0.12f},  {w * 0.7f, h * 0.55f}, {w * 0.92f, h * 0.3f},
                                            {w * 0.88f, h * 0.86f}};
                        p.Shape(crown, Painter::Vertical(h * 0.1f, h * 0.86f, Hex(0xFFE36B), Hex(0xF0A31A))(V(0)),
                                kLine, h * 0.07f);
                        p.Fill(Band(crown, {w * 0.5f, h * 0.5f}, {0, 1}, 60, 0.3f), Hex(0xC97C0C));
                        // Comparing floats with == works here because 0.5 is held exactly and both
                        // sides come from the same literal; it picks out the middle gem for its
                        // own colour.
                        for (V g : {V(0.3f, 0.7f), V(0.5f, 0.66f), V(0.7f, 0.7f)})
                            p.Shape(Circle({w * g.x, h * g.y}, h * 0.08f, 16),
                                    g.x == 0.5f ? Hex(0xE0456A) : Hex(0x3FB4FF), kLine, h * 0.03f);
                    }});
    jobs.push_back({"Fx/TierCrest", 128, 96, [](Painter& p, float w, float h) {
                        // Three spikes raked back (the models face +x), white to be tinted with
                        // the tier's colour; the outline stays dark under any tint.
                        const Path crest = {{w * 0.08f, h * 0.92f}, {w * 0.04f, h * 0.34f}, {w * 0.3f, h * 0.6f},
                                            {w * 0.34f, h * 0.06f}, {w * 0.6f, h * 0.58f},  {w * 0.7f, h * 0.26f},
                                            {w * 0.9f, h * 0.92f}};
                        p.Shape(crest, Painter::Vertical(h * 0.06f, h * 0.92f, Hex(0xFFFFFF), Hex(0xB8B8C4))(V(0)),
                                kLine, h * 0.07f);
                        p.Fill(Band(crest, {w * 0.5f, h * 0.55f}, {0, 1}, 60, 0.25f), Hex(0x9A9AA8));
                    }});
    jobs.push_back(
        {"Fx/Glow", 128, 128, [](Painter& p, float s, float) {
             for (int i = 0; i < 10; ++i)
                 p.Fill(Circle({s * 0.5f, s * 0.5f}, s * (0.49f - 0.045f * i), 40), Hex(0xFFF2A8, 0.07f + 0.01f * i));
         }});

    Output out(argv[1]);
    try {
        for (const Job& j : jobs) {
            // Each image gets its own raster and painter, so no transform or paint is carried from
            // one to the next.
            Raster r(j.w, j.h, 3);
            Painter p(r);
            j.draw(p, static_cast<float>(j.w), static_cast<float>(j.h));
            const std::string rel = j.path + ".png";
            // The first image that cannot be saved ends the run with code 1, before the manifest
            // is written; images saved earlier stay on disk. A name is noted only after its save
            // succeeded.
            if (!r.SavePng(out.Prepare(rel).string())) return 1;
            out.Note(rel);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "dino_gen_images: %s\n", e.what());
        return 1;
    }
    if (argc >= 3) {
        // A sheet of everything, each image fitted into a 160 px cell on a checker.
        const int cols = 12, cell = 160;
        // Rounds up so that a part-filled last row gets its space: 25 jobs would give (25 + 11) /
        // 12 = 3 rows.
        const int rows = static_cast<int>((jobs.size() + cols - 1) / cols);
        Raster sheet(cols * cell, rows * cell, 2);
        Painter p(sheet);
        for (size_t i = 0; i < jobs.size(); ++i) {
            // Integer arithmetic comes before the cast: the image with index 13 falls into column
            // 1 of row 1, at (160, 160).
            const float x = static_cast<float>(static_cast<int>(i) % cols * cell),
                        y = static_cast<float>(static_cast<int>(i) / cols * cell);
            // Back to sheet pixels for the cell's background; without this the rectangle would be
            // moved and scaled by the transform of the image before.
            sheet.SetTransform({0, 0}, 1);
            p.Rect(x, y, x + cell, y + cell, (i % 2 == 0) ? Hex(0xCFC6B4) : Hex(0x8E8A80));
            // The tighter of the two ratios fits the image into 150 px with its proportions kept:
            // 512 x 384 gives 0.293 and 150 x 112.5 px. Small images are enlarged, 64 px by 2.34.
            const float scale = std::min((cell - 10.0f) / static_cast<float>(jobs[i].w),
                                         (cell - 10.0f) / static_cast<float>(jobs[i].h));
            // Half of the space left over goes on each side, so the image is centred: 5 px left
            // and right and 23.75 px above and below in that example.
            sheet.SetTransform({x + (cell - jobs[i].w * scale) * 0.5f, y + (cell - jobs[i].h * scale) * 0.5f}, scale);
            jobs[i].draw(p, static_cast<float>(jobs[i].w), static_cast<float>(jobs[i].h));
        }
        std::filesystem::create_directories(argv[2]);
        sheet.SavePng((std::filesystem::path(argv[2]) / "image_preview.png").string());
    }
    // Reached only when all images were saved, since a failure above returns early; a run that
    // breaks off leaves the manifest unwritten.
    return out.WriteManifest("Icons/manifest.txt") ? 0 : 1;
}
