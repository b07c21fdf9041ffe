/*
 * Builds each icon as a stack of flat shapes on a Painter, with coordinates given as fractions of
 * the side s, so a routine scales with it; y grows downwards. The five Icon routines first lay
 * down IconDisc with their own pair of colours and then put their sign on it, while the check box
 * and the tick stand alone. Later shapes cover earlier ones, so the order of the calls is part of
 * the picture. Nothing is kept between calls.
 */
#include "tools/images/SettingIcons.h"

#include <cmath>

namespace Tools {
namespace {

using Point = glm::vec2;

const glm::vec4 kIconInk = Hex(0x2B1D14);

// The round badge every settings icon stands on.
void IconDisc(Painter& p, float s, glm::vec4 top, glm::vec4 bottom) {
    const Point c(s * 0.5f, s * 0.5f);
    p.Fill(Circle(c + Point(0, s * 0.03f), s * 0.45f, 64), Hex(0x000000, 0.25f));
    // The gradient runs from 0.06 s to 0.94 s because those are the disc's own top and bottom, 0.5
    // s minus and plus the radius 0.44 s. Changing the radius means changing both ends.
    p.Fill(Circle(c, s * 0.44f, 64), Painter::Vertical(s * 0.06f, s * 0.94f, top, bottom));
    p.Fill(Band(Circle(c, s * 0.4f, 64), c, {0, -1}, 60, 0.22f), Hex(0xFFFFFF, 0.25f));
    p.Stroke(Circle(c, s * 0.44f, 64), s * 0.05f, kIconInk);
}

} // namespace

void IconSound(Painter& p, float s) {
    IconDisc(p, s, Hex(0x8FD8FF), Hex(0x2F7FE0));
    const Path speaker = {{s * 0.24f, s * 0.41f}, {s * 0.36f, s * 0.41f}, {s * 0.52f, s * 0.27f},
                          {s * 0.52f, s * 0.73f}, {s * 0.36f, s * 0.59f}, {s * 0.24f, s * 0.59f}};
    p.Shape(speaker, Hex(0xFFFFFF), kIconInk, s * 0.035f);
    for (float r : {0.1f, 0.19f})
        p.Stroke(Arc({s * 0.55f, s * 0.5f}, s * r, s * r, -50, 50, 16), s * 0.05f, Hex(0xFFFFFF), false);
}

void IconMusic(Painter& p, float s) {
    IconDisc(p, s, Hex(0xF5A3FF), Hex(0xA33FD6));
    const glm::vec4 white = Hex(0xFFFFFF);
    // Two eighth notes joined by a beam.
    p.Shape({{s * 0.38f, s * 0.3f}, {s * 0.7f, s * 0.22f}, {s * 0.7f, s * 0.32f}, {s * 0.38f, s * 0.4f}}, white,
            kIconInk, s * 0.03f);
    p.Stroke({{s * 0.4f, s * 0.33f}, {s * 0.4f, s * 0.66f}}, s * 0.055f, white, false);
    p.Stroke({{s * 0.68f, s * 0.26f}, {s * 0.68f, s * 0.6f}}, s * 0.055f, white, false);
    p.Shape(Ellipse({s * 0.34f, s * 0.68f}, s * 0.09f, s * 0.065f, 24, -20), white, kIconInk, s * 0.03f);
    p.Shape(Ellipse({s * 0.62f, s * 0.62f}, s * 0.09f, s * 0.065f, 24, -20), white, kIconInk, s * 0.03f);
}

void IconVibration(Painter& p, float s) {
    IconDisc(p, s, Hex(0xFFB36B), Hex(0xE0622F));
    p.Shape(RoundedRect({s * 0.39f, s * 0.25f}, {s * 0.61f, s * 0.75f}, s * 0.05f), Hex(0xFFFFFF), kIconInk,
            s * 0.035f);
    p.Fill(RoundedRect({s * 0.43f, s * 0.31f}, {s * 0.57f, s * 0.62f}, s * 0.02f), Hex(0x3A2F5A));
    p.Fill(Circle({s * 0.5f, s * 0.68f}, s * 0.025f, 12), Hex(0x3A2F5A));
    // Buzz lines on both sides.
    for (float side : {-1.0f, 1.0f}) {
        // side mirrors the zigzag about the middle: at s = 128 the right one swings between x =
        // 88.3 and 98.6, the left one between 39.7 and 29.4.
        const float x = s * 0.5f + side * s * 0.19f, x2 = s * 0.5f + side * s * 0.27f;
        p.Stroke({{x, s * 0.36f}, {x2, s * 0.42f}, {x, s * 0.5f}, {x2, s * 0.58f}, {x, s * 0.64f}}, s * 0.035f,
                 Hex(0xFFFFFF), false);
    }
}

void IconGlobe(Painter& p, float s) {
    IconDisc(p, s, Hex(0x7FE0C8), Hex(0x1F9A8A));
    const Point c(s * 0.5f, s * 0.5f);
    const glm::vec4 line = Hex(0xFFFFFF, 0.9f);
    p.Stroke(Circle(c, s * 0.27f, 40), s * 0.045f, line);
    p.Stroke(Ellipse(c, s * 0.12f, s * 0.27f, 32), s * 0.035f, line);
    p.Stroke({c - Point(s * 0.27f, 0), c + Point(s * 0.27f, 0)}, s * 0.035f, line, false);
    for (float y : {-0.14f, 0.14f}) {
        // Half the width of the rim circle at height y, by Pythagoras, so that the parallels end
        // on the rim: sqrt(0.0729 - 0.0196) = 0.231. A y beyond 0.27 would put a negative number
        // under the root.
        const float half = std::sqrt(0.27f * 0.27f - y * y) * s;
        p.Stroke({c + Point(-half, y * s), c + Point(half, y * s)}, s * 0.03f, line, false);
    }
}

void CheckBox(Painter& p, float s) {
    p.Fill(RoundedRect({s * 0.1f, s * 0.14f}, {s * 0.9f, s * 0.94f}, s * 0.16f), Hex(0x000000, 0.25f));
    const Path box = RoundedRect({s * 0.1f, s * 0.1f}, {s * 0.9f, s * 0.9f}, s * 0.16f);
    p.Fill(box, Painter::Vertical(s * 0.1f, s * 0.9f, Hex(0xFFFFFF), Hex(0xE4DCCB)));
    p.Stroke(box, s * 0.07f, kIconInk);
}

void CheckTick(Painter& p, float s) {
    const Path tick = {{s * 0.16f, s * 0.52f}, {s * 0.42f, s * 0.76f}, {s * 0.86f, s * 0.2f}};
    // The same line twice, wide and dark, then narrower and green, leaves a dark edge of (0.22 -
    // 0.13) / 2 = 0.045 s on each side.
    p.Stroke(tick, s * 0.22f, kIconInk, false);
    p.Stroke(tick, s * 0.13f, Hex(0x4FC43A), false);
    p.Stroke({{s * 0.2f, s * 0.5f}, {s * 0.41f, s * 0.69f}}, s * 0.04f, Hex(0xFFFFFF, 0.5f), false);
}

void IconEye(Painter& p, float s, bool open) {
    IconDisc(p, s, open ? Hex(0x9BF06B) : Hex(0xD6D6D6), open ? Hex(0x2FB04A) : Hex(0x8A8A8A));
    const Point c(s * 0.5f, s * 0.5f);
    if (open) {
        // An almond of two arcs meeting at the corners (±0.32 s, 0): radius² = 0.32² + 0.2².
        const float r = s * std::sqrt(0.32f * 0.32f + 0.2f * 0.2f);
        // a is the angle at which a corner lies from its arc's centre, about 32 degrees here. The
        // upper arc runs from the left corner to the right and the lower one back again, so
        // appending them gives one closed outline; reversing either would cross it.
        const float a = glm::degrees(std::asin(0.2f * s / r));
        Path eye = Arc(c + Point(0, s * 0.2f), r, r, 180 + a, 360 - a, 24);
        const Path lower = Arc(c - Point(0, s * 0.2f), r, r, a, 180 - a, 24);
        eye.insert(eye.end(), lower.begin(), lower.end());
        p.Shape(eye, Hex(0xFFFFFF), kIconInk, s * 0.04f);
        p.Shape(Circle(c, s * 0.11f, 32), Hex(0x3A2F5A), kIconInk, s * 0.02f);
        p.Fill(Circle(c + Point(-s * 0.04f, -s * 0.04f), s * 0.035f, 12), Hex(0xFFFFFF));
    } else {
        // A shut lid with lashes.
        const Path lid = Arc(c - Point(0, s * 0.16f), s * 0.3f, s * 0.3f, 20, 160, 24);
        p.Stroke(lid, s * 0.06f, kIconInk, false);
        // The lashes start on the lid: they use its centre and radius again, so a change to the
        // lid has to be made here too.
        for (float a : {40.0f, 70.0f, 110.0f, 140.0f}) {
            const float r = glm::radians(a);
            const Point from = c - Point(0, s * 0.16f) + Point(std::cos(r), std::sin(r)) * (s * 0.3f);
            p.Stroke({from, from + Point(std::cos(r), std::sin(r)) * (s * 0.09f)}, s * 0.045f, kIconInk, false);
        }
    }
}

} // namespace Tools
