/*
 * Composes the splash pictures from small drawing helpers; those for the figures take a centre and
 * a size, so a figure can be placed and scaled freely. SplashLogo paints a badge in colours chosen
 * by build type and then sets one pair of figures on it, while StartBackground layers sky, volcano
 * and two Hills ridges from far to near. Later calls cover earlier ones, y grows downwards and no
 * state outlives a call.
 */
#include "tools/images/Splash.h"

#include <algorithm>
#include <cmath>

namespace Tools {
namespace {

using V = glm::vec2;
const glm::vec4 kInk = Hex(0x2B1D14);

// A hatchling's head peeking out of a cracked egg, facing right.
void Hatchling(Painter& p, V c, float s, glm::vec4 body, glm::vec4 belly) {
    const Path head = SmoothClosed({{c.x - s * 0.2f, c.y + s * 0.1f},
                                    {c.x - s * 0.18f, c.y - s * 0.16f},
                                    {c.x + s * 0.02f, c.y - s * 0.26f},
                                    {c.x + s * 0.24f, c.y - s * 0.16f},
                                    {c.x + s * 0.26f, c.y + s * 0.0f},
                                    {c.x + s * 0.1f, c.y + s * 0.1f}},
                                   8);
    p.Shape(head, body, kInk, s * 0.035f);
    p.Fill(Ellipse({c.x + s * 0.12f, c.y + s * 0.02f}, s * 0.11f, s * 0.05f, 24), belly);
    p.Shape(Circle({c.x + s * 0.06f, c.y - s * 0.12f}, s * 0.065f, 24), Hex(0xFFFFFF), kInk, s * 0.02f);
    p.Fill(Circle({c.x + s * 0.08f, c.y - s * 0.12f}, s * 0.035f, 20), kInk);
    p.Fill(Circle({c.x + s * 0.09f, c.y - s * 0.135f}, s * 0.012f, 12), Hex(0xFFFFFF));
    p.Stroke(
        SmoothOpen(
            {{c.x + s * 0.12f, c.y - s * 0.02f}, {c.x + s * 0.18f, c.y + s * 0.0f}, {c.x + s * 0.23f, c.y - s * 0.03f}},
            5),
        s * 0.018f, kInk, false);
    p.Fill(Circle({c.x - s * 0.02f, c.y - s * 0.02f}, s * 0.035f, 16), Hex(0xFF8FA3, 0.7f));
}

// The lower half of the egg. Its rim zigzags between 0.07 s above the centre and 0.02 s below, and
// the points go to Shape unsmoothed so that the cracks stay sharp.
void EggShell(Painter& p, V c, float s) {
    const Path shell = {{c.x - s * 0.3f, c.y},
                        {c.x - s * 0.2f, c.y - s * 0.06f},
                        {c.x - s * 0.1f, c.y + s * 0.02f},
                        {c.x, c.y - s * 0.07f},
                        {c.x + s * 0.1f, c.y + s * 0.02f},
                        {c.x + s * 0.2f, c.y - s * 0.06f},
                        {c.x + s * 0.3f, c.y},
                        {c.x + s * 0.26f, c.y + s * 0.2f},
                        {c.x, c.y + s * 0.3f},
                        {c.x - s * 0.26f, c.y + s * 0.2f}};
    p.Shape(shell, Hex(0xFFF4DC), kInk, s * 0.035f);
    p.Fill(Circle({c.x - s * 0.12f, c.y + s * 0.12f}, s * 0.03f, 12), Hex(0x9AD66B));
    p.Fill(Circle({c.x + s * 0.14f, c.y + s * 0.16f}, s * 0.025f, 12), Hex(0x9AD66B));
}

void Bolt(Painter& p, V c, float s, glm::vec4 fill) {
    const Path bolt = {{c.x + s * 0.04f, c.y - s * 0.3f},  {c.x - s * 0.16f, c.y + s * 0.04f},
                       {c.x - s * 0.01f, c.y + s * 0.04f}, {c.x - s * 0.06f, c.y + s * 0.3f},
                       {c.x + s * 0.16f, c.y - s * 0.06f}, {c.x + s * 0.01f, c.y - s * 0.06f}};
    p.Shape(bolt, fill, kInk, s * 0.03f);
}

void Footprint(Painter& p, V c, float s, glm::vec4 fill) {
    p.Fill(Ellipse(c, s * 0.09f, s * 0.11f, 28), fill);
    // The three toes sit at k = -1, 0 and 1: the outer ones are 0.04 s lower than the middle one
    // and turn 20 degrees outwards, each about its own centre.
    for (int k = -1; k <= 1; ++k) {
        const V toe(c.x + k * s * 0.085f, c.y - s * 0.16f + std::abs(k) * s * 0.04f);
        p.Fill(Rotate(Ellipse(toe, s * 0.035f, s * 0.06f, 16), toe, k * 20.0f), fill);
    }
}

void Crown(Painter& p, V c, float s) {
    const Path crown = {{c.x - s * 0.2f, c.y + s * 0.08f}, {c.x - s * 0.22f, c.y - s * 0.1f},
                        {c.x - s * 0.1f, c.y - s * 0.0f},  {c.x, c.y - s * 0.14f},
                        {c.x + s * 0.1f, c.y - s * 0.0f},  {c.x + s * 0.22f, c.y - s * 0.1f},
                        {c.x + s * 0.2f, c.y + s * 0.08f}};
    p.Shape(crown, Hex(0xFFC93C), kInk, s * 0.03f);
    for (float x : {-0.1f, 0.0f, 0.1f}) p.Fill(Circle({c.x + x * s, c.y + s * 0.03f}, s * 0.022f, 12), Hex(0xE74C3C));
}

// Rolling hills: a sine ridge across the width down to the bottom edge.
Path Hills(float w, float h, float base, float amplitude, float waves, float phase) {
    Path hills;
    constexpr int kSteps = 48;
    // The bound is inclusive, so 49 points are made and the last falls on x = w; the two corners
    // added below then close the shape along the bottom. waves counts full periods across the
    // width and phase is in radians.
    for (int i = 0; i <= kSteps; ++i) {
        const float x = w * i / kSteps;
        hills.push_back({x, base + amplitude * std::sin(phase + waves * 6.2831853f * x / w)});
    }
    hills.push_back({w, h});
    hills.push_back({0, h});
    return hills;
}

} // namespace

void SplashLogo(Painter& p, float s, int buildType) {
    const V c(s * 0.5f, s * 0.5f);
    // Green is the look of type 1 and of any value other than 2 and 3, matching the default case
    // of the switch below.
    glm::vec4 top = Hex(0xB9F06B), bottom = Hex(0x3FA535);
    if (buildType == 2) top = Hex(0x8FD8FF), bottom = Hex(0x2F7FE0);
    if (buildType == 3) top = Hex(0xD7A8FF), bottom = Hex(0x7B3FC0);
    // Type 3 gets a six-point crest in place of the circle. Both are laid out 0.44 s above and
    // below the centre, which lets the same shadow and gradient serve either one.
    const Path badge = buildType == 3 ? SmoothClosed({{c.x, c.y - s * 0.44f},
                                                      {c.x + s * 0.4f, c.y - s * 0.3f},
                                                      {c.x + s * 0.36f, c.y + s * 0.12f},
                                                      {c.x, c.y + s * 0.44f},
                                                      {c.x - s * 0.36f, c.y + s * 0.12f},
                                                      {c.x - s * 0.4f, c.y - s * 0.3f}},
                                                     10)
                                      : Circle(c, s * 0.44f, 72);
    // Shadow, then the badge with a lighter top half.
    p.Fill(Translate(Scale(badge, c, {1.04f, 1.04f}), {0, s * 0.025f}), Hex(0x000000, 0.25f));
    p.Fill(badge, Painter::Vertical(s * 0.06f, s * 0.94f, top, bottom));
    p.Fill(Band(badge, c, {0, -1}, 160, 0.35f), Hex(0xFFFFFF, 0.18f));
    p.Stroke(badge, s * 0.04f, kInk);
    switch (buildType) {
        case 2:
            // The bolt sits slightly up and left, which leaves room for the small footprint at the
            // lower right.
            Bolt(p, {c.x - s * 0.02f, c.y - s * 0.02f}, s * 1.1f, Hex(0xFFE45C));
            Footprint(p, {c.x + s * 0.22f, c.y + s * 0.2f}, s * 0.7f, Hex(0xFFFFFF, 0.85f));
            break;
        case 3:
            Crown(p, {c.x, c.y - s * 0.2f}, s);
            Footprint(p, {c.x, c.y + s * 0.2f}, s * 0.95f, Hex(0xFFFFFF, 0.9f));
            break;
        default:
            Hatchling(p, {c.x - s * 0.02f, c.y - s * 0.04f}, s * 1.05f, Hex(0x7CCB5B), Hex(0xE8F7C8));
            EggShell(p, {c.x, c.y + s * 0.14f}, s);
            break;
    }
}

void SplashGlow(Painter& p, float w, float h) {
    const V c(w * 0.5f, h * 0.5f);
    const float r = std::min(w, h) * 0.5f;
    // The alpha falls with the square of the distance left to the rim: 0.35 at the centre, 0.0875
    // halfway and 0 at the edge, so no border shows. r must be above zero, as it is the divisor.
    p.Fill(Circle(c, r, 96), [c, r](V at) {
        const float t = std::clamp(glm::length(at - c) / r, 0.0f, 1.0f);
        return Hex(0xFFFFFF, 0.35f * (1 - t) * (1 - t));
    });
}

void StartBackground(Painter& p, float w, float h) {
    p.Rect(0, 0, w, h, Hex(0xA8E2F2));
    p.Fill(RoundedRect({0, 0}, {w, h * 0.7f}, 0, 1), Painter::Vertical(0, h * 0.7f, Hex(0x7FD3F0), Hex(0xCDEFD0)));
    // Sun, a smoking volcano, far hills, near hills.
    p.Fill(Circle({w * 0.76f, h * 0.14f}, w * 0.08f, 48), Hex(0xFFF3B0));
    // The foot of the volcano lies at 0.62 h, the lowest point the far ridge can reach (0.58 h +
    // 0.04 h), so the hills painted later hide its straight base.
    p.Fill({{w * 0.08f, h * 0.62f}, {w * 0.28f, h * 0.4f}, {w * 0.36f, h * 0.4f}, {w * 0.58f, h * 0.62f}},
           Hex(0x8C6E5A));
    p.Fill(Ellipse({w * 0.32f, h * 0.4f}, w * 0.045f, h * 0.01f, 24), Hex(0xFF7A3C));
    p.Fill(Hills(w, h, h * 0.58f, h * 0.04f, 1.6f, 0.3f), Hex(0x5DB04A));
    p.Fill(Hills(w, h, h * 0.71f, h * 0.025f, 1.1f, 2.0f),
           Painter::Vertical(h * 0.68f, h, Hex(0x7CCB5B), Hex(0x3F8E37)));
}

} // namespace Tools
