/*
 * Paints simplified national flags as vector shapes, choosing the drawing by a two-letter code.
 * Small helpers cover the recurring patterns (stripes, Nordic crosses, shields, the union flag, a
 * maple leaf), and the main function combines them with discs, stars and strokes. Positions are
 * fractions of the width and height with y growing downwards, so a flag fits whatever size is
 * asked for. Later shapes cover earlier ones, so the order of the calls within a flag is its
 * layering: field first, emblem last. Every flag ends with the same thin frame, and an unknown
 * code throws.
 */
#include "tools/images/Flags.h"

#include <cmath>
#include <stdexcept>

namespace Tools {
namespace {

using V = glm::vec2;

const glm::vec4 kRed = Hex(0xD52B1E), kWhite = Hex(0xFFFFFF), kBlue = Hex(0x0A3A8C), kGreen = Hex(0x0B8A3E),
                kYellow = Hex(0xFFCC00), kBlack = Hex(0x161616);

// Stacks stripes from the top. The numbers are weights, not heights: {1, 2, 1} on a height of 20
// gives 5, 10 and 5.
void HStripes(Painter& p, float w, float h, std::initializer_list<std::pair<glm::vec4, float>> stripes) {
    float total = 0;
    for (auto& s : stripes) total += s.second;
    float y = 0;
    for (auto& s : stripes) {
        const float hh = h * s.second / total;
        // Each stripe reaches half a unit into the next, which then paints over it; without the
        // overlap, smoothed edges could let the background show as a thin line. `y` moves on by
        // the plain height, so the overlap does not add up.
        p.Rect(0, y, w, y + hh + 0.5f, s.first);
        y += hh;
    }
}

// Stripes of equal width from left to right, with the same half-unit overlap as HStripes: three
// colours on a width of 30 take 10 each.
void VStripes(Painter& p, float w, float h, std::initializer_list<glm::vec4> colors) {
    const float n = static_cast<float>(colors.size());
    float x = 0;
    for (auto c : colors) {
        p.Rect(x, 0, x + w / n + 0.5f, h, c);
        x += w / n;
    }
}

// A Nordic cross: vertical bar centred at 3/8 of the width.
void NordicCross(Painter& p, float w, float h, glm::vec4 field, glm::vec4 cross, float t,
                 glm::vec4 inner = glm::vec4(0), float ti = 0) {
    // `t` and `ti` are half the thickness of the bars, so t = 2.2 twentieths of the height makes a
    // cross 4.4 twentieths thick. The inner cross is drawn only for ti > 0; with t = 2.6 and ti =
    // 1.4 twentieths, 1.2 of the outer colour stay visible on each side.
    p.Rect(0, 0, w, h, field);
    const float cx = w * 0.36f, cy = h * 0.5f;
    p.Rect(cx - t, 0, cx + t, h, cross);
    p.Rect(0, cy - t, w, cy + t, cross);
    if (ti > 0) {
        p.Rect(cx - ti, 0, cx + ti, h, inner);
        p.Rect(0, cy - ti, w, cy + ti, inner);
    }
}

// A small shield emblem (for flags whose arms are too detailed at icon size).
void Shield(Painter& p, V c, float s, glm::vec4 fill, glm::vec4 line) {
    // `s` is the width of the five-point outline before smoothing. It reaches 0.55 s above `c` and
    // 0.6 s below, ending in a point at the bottom.
    Path sh = SmoothClosed({c + V(-0.5f, -0.55f) * s, c + V(0.5f, -0.55f) * s, c + V(0.5f, 0.05f) * s,
                            c + V(0.0f, 0.6f) * s, c + V(-0.5f, 0.05f) * s},
                           4);
    p.Shape(sh, fill, line, s * 0.08f);
}

// A band of width `t` from `a` to `b`.
Path StripBetween(V a, V b, float t) {
    const V d = b - a;
    // A vector at right angles to the line, half the thickness long. For a = (0, 0), b = (10, 0)
    // and t = 2 it is (0, 1), which gives the corners (0, 1), (10, 1), (10, -1) and (0, -1). The
    // two points must differ, since the length is divided by.
    const V n = V(-d.y, d.x) * (0.5f * t / std::sqrt(d.x * d.x + d.y * d.y));
    return {a + n, b + n, b - n, a - n};
}

// The union flag in the rectangle (x, y, cw, ch) (the whole flag, or a canton).
void UnionJack(Painter& p, float x, float y, float cw, float ch) {
    const glm::vec4 blue = Hex(0x012169), red = Hex(0xC8102E);
    p.Rect(x, y, x + cw, y + ch, blue);
    const V tl(x, y), tr(x + cw, y), bl(x, y + ch), br(x + cw, y + ch);
    // Two passes over both diagonals: the wide one at 0.2 of the height in white, then the narrow
    // one at 0.067 in red. The comparison with 0.1 only tells the passes apart, so the widths have
    // to stay on either side of it.
    for (const float t : {ch * 0.2f, ch * 0.067f}) {
        p.Fill(StripBetween(tl, br, t), t > ch * 0.1f ? kWhite : red);
        p.Fill(StripBetween(tr, bl, t), t > ch * 0.1f ? kWhite : red);
    }
    const float cx = x + cw * 0.5f, cy = y + ch * 0.5f;
    // The upright cross covers the diagonals. Both white bars come before the red ones, or the
    // second white bar would cut through the first red one. The thicknesses are taken from the
    // height for both directions, so all arms are equally thick.
    p.Rect(cx - ch * 0.167f, y, cx + ch * 0.167f, y + ch, kWhite);
    p.Rect(x, cy - ch * 0.167f, x + cw, cy + ch * 0.167f, kWhite);
    p.Rect(cx - ch * 0.1f, y, cx + ch * 0.1f, y + ch, red);
    p.Rect(x, cy - ch * 0.1f, x + cw, cy + ch * 0.1f, red);
}

// A maple leaf of half-size `s` at `c`, stem down.
Path MapleLeaf(V c, float s) {
    // The outline in order around the leaf, starting at the top tip: twelve points down the right
    // side, then the same twelve mirrored back up the left. A change on one side needs its mirror
    // image on the other.
    static const V kLeaf[] = {{0, -1},          {0.15f, -0.7f},   {0.35f, -0.8f},   {0.28f, -0.3f},  {0.55f, -0.55f},
                              {0.62f, -0.38f},  {0.9f, -0.45f},   {0.8f, -0.15f},   {0.95f, -0.05f}, {0.55f, 0.25f},
                              {0.62f, 0.42f},   {0.06f, 0.35f},   {0.06f, 0.8f},    {-0.06f, 0.8f},  {-0.06f, 0.35f},
                              {-0.62f, 0.42f},  {-0.55f, 0.25f},  {-0.95f, -0.05f}, {-0.8f, -0.15f}, {-0.9f, -0.45f},
                              {-0.62f, -0.38f}, {-0.55f, -0.55f}, {-0.28f, -0.3f},  {-0.35f, -0.8f}, {-0.15f, -0.7f}};
    Path leaf;
    for (const V& v : kLeaf) leaf.push_back(c + v * s);
    return leaf;
}

} // namespace

// The list is built on the first call and lives until the program ends, so the reference can be
// kept. Each code needs a branch in DrawFlag, which throws for those it does not know. "Default"
// is drawn there too but is not listed here.
const std::vector<std::string>& FlagCodes() {
    static const std::vector<std::string> codes = {
        "ZA", "SA", "FR", "BY", "BG", "ES", "CN", "CZ", "DK", "NL", "US", "EE", "NO", "FI", "DE", "GR", "IL", "HU",
        "IS", "ID", "IT", "JP", "KR", "LV", "LT", "PL", "PT", "RO", "RU", "RS", "SK", "SI", "SE", "TH", "TR", "UA",
        "VN", "BE", "NG", "CO", "AR", "IN", "SG", "MY", "PH", "CL", "EG", "MX", "GB", "AU", "NZ", "CA"};
    return codes;
}

// Paints flag `c` over the area from (0, 0) to (w, h). One branch runs per call; codes that share
// a field, such as SK and SI, also share a branch and part ways inside it.
void DrawFlag(Painter& p, const std::string& c, float w, float h) {
    const float u = h / 20.0f; // a twentieth of the height
    if (c == "FR")
        VStripes(p, w, h, {Hex(0x0055A4), kWhite, Hex(0xEF4135)});
    else if (c == "IT")
        VStripes(p, w, h, {Hex(0x009246), kWhite, Hex(0xCE2B37)});
    else if (c == "RO")
        VStripes(p, w, h, {Hex(0x002B7F), Hex(0xFCD116), Hex(0xCE1126)});
    else if (c == "DE")
        HStripes(p, w, h, {{kBlack, 1}, {Hex(0xDD0000), 1}, {Hex(0xFFCE00), 1}});
    else if (c == "NL")
        HStripes(p, w, h, {{Hex(0xAE1C28), 1}, {kWhite, 1}, {Hex(0x21468B), 1}});
    else if (c == "RU")
        HStripes(p, w, h, {{kWhite, 1}, {Hex(0x0039A6), 1}, {Hex(0xD52B1E), 1}});
    else if (c == "BG")
        HStripes(p, w, h, {{kWhite, 1}, {Hex(0x00966E), 1}, {Hex(0xD62612), 1}});
    else if (c == "HU")
        HStripes(p, w, h, {{Hex(0xCE2939), 1}, {kWhite, 1}, {Hex(0x477050), 1}});
    else if (c == "EE")
        HStripes(p, w, h, {{Hex(0x0072CE), 1}, {kBlack, 1}, {kWhite, 1}});
    else if (c == "LT")
        HStripes(p, w, h, {{Hex(0xFDB913), 1}, {Hex(0x006A44), 1}, {Hex(0xC1272D), 1}});
    else if (c == "LV")
        HStripes(p, w, h, {{Hex(0x9E3039), 2}, {kWhite, 1}, {Hex(0x9E3039), 2}});
    else if (c == "ID")
        HStripes(p, w, h, {{Hex(0xCE1126), 1}, {kWhite, 1}});
    else if (c == "PL")
        HStripes(p, w, h, {{kWhite, 1}, {Hex(0xDC143C), 1}});
    else if (c == "UA")
        HStripes(p, w, h, {{Hex(0x0057B7), 1}, {Hex(0xFFD700), 1}});
    else if (c == "TH")
        HStripes(p, w, h, {{Hex(0xA51931), 1}, {kWhite, 1}, {Hex(0x2D2A4A), 2}, {kWhite, 1}, {Hex(0xA51931), 1}});
    else if (c == "ES") {
        HStripes(p, w, h, {{Hex(0xAA151B), 1}, {Hex(0xF1BF00), 2}, {Hex(0xAA151B), 1}});
        Shield(p, {w * 0.3f, h * 0.5f}, h * 0.32f, Hex(0xAA151B), Hex(0x7A5A00));
        p.Fill(Circle({w * 0.3f, h * 0.48f}, h * 0.06f, 16), Hex(0xF1BF00));
    } else if (c == "RS") {
        // The shield with its light border goes over the stripes, and two crossing strokes form
        // the cross on it. The final false is passed for open lines; closed outlines such as rings
        // leave it out.
        HStripes(p, w, h, {{Hex(0xC6363C), 1}, {Hex(0x0C4076), 1}, {kWhite, 1}});
        Shield(p, {w * 0.33f, h * 0.48f}, h * 0.42f, Hex(0xC6363C), Hex(0xEDB92E));
        p.Stroke({{w * 0.33f, h * 0.34f}, {w * 0.33f, h * 0.62f}}, h * 0.05f, kWhite, false);
        p.Stroke({{w * 0.28f, h * 0.46f}, {w * 0.38f, h * 0.46f}}, h * 0.05f, kWhite, false);
    } else if (c == "SK" || c == "SI") {
        // The stripes are the same for both, so the emblem alone tells the two flags apart.
        HStripes(p, w, h, {{kWhite, 1}, {Hex(0x0B4EA2), 1}, {Hex(0xEE1C25), 1}});
        if (c == "SK") {
            Shield(p, {w * 0.33f, h * 0.5f}, h * 0.5f, Hex(0xEE1C25), kWhite);
            p.Stroke({{w * 0.33f, h * 0.32f}, {w * 0.33f, h * 0.62f}}, h * 0.045f, kWhite, false);
            p.Stroke({{w * 0.29f, h * 0.42f}, {w * 0.37f, h * 0.42f}}, h * 0.04f, kWhite, false);
            p.Stroke({{w * 0.27f, h * 0.5f}, {w * 0.39f, h * 0.5f}}, h * 0.04f, kWhite, false);
            // The hill at the foot of the double cross: its top lies at 0.68 - 0.06 = 0.62 of the
            // height, exactly where the upright stroke ends.
            p.Fill(Ellipse({w * 0.33f, h * 0.68f}, h * 0.12f, h * 0.06f, 20), Hex(0x0B4EA2));
        } else {
            Shield(p, {w * 0.28f, h * 0.36f}, h * 0.32f, Hex(0x005DA4), Hex(0xED1C24));
            p.Fill({{w * 0.22f, h * 0.44f}, {w * 0.28f, h * 0.3f}, {w * 0.34f, h * 0.44f}}, kWhite);
        }
    } else if (c == "DK")
        NordicCross(p, w, h, Hex(0xC8102E), kWhite, u * 2.2f);
    else if (c == "SE")
        NordicCross(p, w, h, Hex(0x006AA7), Hex(0xFECC02), u * 2.2f);
    else if (c == "FI")
        NordicCross(p, w, h, kWhite, Hex(0x002F6C), u * 2.6f);
    else if (c == "NO")
        NordicCross(p, w, h, Hex(0xBA0C2F), kWhite, u * 2.6f, Hex(0x00205B), u * 1.4f);
    else if (c == "IS")
        NordicCross(p, w, h, Hex(0x02529C), kWhite, u * 2.6f, Hex(0xDC1E35), u * 1.4f);
    else if (c == "CZ") {
        HStripes(p, w, h, {{kWhite, 1}, {Hex(0xD7141A), 1}});
        // The triangle comes after the stripes because it covers the left end of both; its tip is
        // the centre of the flag.
        p.Fill({{0, 0}, {w * 0.5f, h * 0.5f}, {0, h}}, Hex(0x11457E));
    } else if (c == "US") {
        // Even stripes are red, so the first and the last of the thirteen are. The blue field is
        // 7/13 high and ends exactly on the edge below stripe 6.
        for (int i = 0; i < 13; ++i)
            p.Rect(0, h * i / 13.0f, w, h * (i + 1) / 13.0f + 0.5f, i % 2 == 0 ? Hex(0xB22234) : kWhite);
        const float cw = w * 0.4f, ch = h * 7 / 13.0f;
        p.Rect(0, 0, cw, ch, Hex(0x3C3B6E));
        for (int row = 0; row < 5; ++row)
            for (int col = 0; col < 6; ++col)
                p.Fill(StarUp({cw * (col + 0.5f) / 6.0f + (row % 2) * cw / 12.0f * 0.0f, ch * (row + 0.5f) / 5.0f},
                              ch * 0.075f, ch * 0.03f),
                       kWhite);
    } else if (c == "GR") {
        for (int i = 0; i < 9; ++i)
            p.Rect(0, h * i / 9.0f, w, h * (i + 1) / 9.0f + 0.5f, i % 2 == 0 ? Hex(0x0D5EAF) : kWhite);
        // The corner square is five stripes high. Its cross is a fifth of that, exactly one stripe
        // thick.
        const float s = h * 5 / 9.0f;
        p.Rect(0, 0, s, s, Hex(0x0D5EAF));
        p.Rect(s * 0.4f, 0, s * 0.6f, s, kWhite);
        p.Rect(0, s * 0.4f, s, s * 0.6f, kWhite);
    } else if (c == "IL") {
        p.Rect(0, 0, w, h, kWhite);
        p.Rect(0, h * 0.1f, w, h * 0.25f, Hex(0x0038B8));
        p.Rect(0, h * 0.75f, w, h * 0.9f, Hex(0x0038B8));
        const V m(w * 0.5f, h * 0.5f);
        const float r = h * 0.2f;
        // Three points on a circle make a triangle. The two start angles lie half a turn apart, so
        // the triangles point opposite ways and together form the six-pointed star.
        p.Stroke(Ellipse(m, r, r, 3, -90), h * 0.035f, Hex(0x0038B8));
        p.Stroke(Ellipse(m, r, r, 3, 90), h * 0.035f, Hex(0x0038B8));
    } else if (c == "JP") {
        p.Rect(0, 0, w, h, kWhite);
        p.Fill(Circle({w * 0.5f, h * 0.5f}, h * 0.3f, 48), Hex(0xBC002D));
    } else if (c == "KR") {
        p.Rect(0, 0, w, h, kWhite);
        const V m(w * 0.5f, h * 0.5f);
        const float r = h * 0.25f;
        // Taegeuk: red top half, blue bottom half, with the two small lobes.
        Path top = Arc(m, r, r, 180, 360, 32);
        p.Fill(top, Hex(0xCD2E3A));
        Path bottom = Arc(m, r, r, 0, 180, 32);
        p.Fill(bottom, Hex(0x0047A0));
        // Each small disc has half the radius and touches both the centre and the rim. The red one
        // bulges into the blue half and the blue one into the red half, which bends the straight
        // border into an S; both halves therefore have to be painted first.
        p.Fill(Circle(m + V(-r * 0.5f, 0), r * 0.5f, 24), Hex(0xCD2E3A));
        p.Fill(Circle(m + V(r * 0.5f, 0), r * 0.5f, 24), Hex(0x0047A0));
        const float bl = h * 0.16f, bt = h * 0.028f;
        const V corners[4] = {{-1, -1}, {1, 1}, {1, -1}, {-1, 1}};
        for (int k = 0; k < 4; ++k) {
            const V cc = m + V(corners[k].x * w * 0.3f, corners[k].y * h * 0.3f);
            // The product is positive for the top left and bottom right corners and negative for
            // the other two, so opposite corners get the same tilt.
            const float ang = (corners[k].x * corners[k].y > 0 ? 56.0f : -56.0f);
            for (int b = -1; b <= 1; ++b) {
                Path bar = {{-bl / 2, -bt / 2}, {bl / 2, -bt / 2}, {bl / 2, bt / 2}, {-bl / 2, bt / 2}};
                // The bar is shifted while it still lies flat at the origin, then turned, and only
                // then moved to its corner. Shifting after the turn would slide the three bars out
                // of line. A step of 1.8 thicknesses leaves a gap of 0.8 between them.
                bar = Translate(bar, V(0, static_cast<float>(b) * bt * 1.8f));
                p.Fill(Translate(Rotate(bar, {0, 0}, ang), cc), kBlack);
            }
        }
    } else if (c == "CN" || c == "VN") {
        p.Rect(0, 0, w, h, Hex(0xDE2910));
        if (c == "VN") {
            p.Fill(StarUp({w * 0.5f, h * 0.52f}, h * 0.32f, h * 0.125f), Hex(0xFFFF00));
        } else {
            p.Fill(StarUp({w * 0.17f, h * 0.28f}, h * 0.16f, h * 0.062f), Hex(0xFFDE00));
            const V small[4] = {{0.33f, 0.1f}, {0.4f, 0.2f}, {0.4f, 0.35f}, {0.33f, 0.45f}};
            for (auto s : small) p.Fill(StarUp({w * s.x, h * s.y}, h * 0.055f, h * 0.021f), Hex(0xFFDE00));
        }
    } else if (c == "BE") {
        VStripes(p, w, h, {kBlack, Hex(0xFDDA24), Hex(0xEF3340)});
    } else if (c == "NG") {
        VStripes(p, w, h, {Hex(0x008751), kWhite, Hex(0x008751)});
    } else if (c == "CO") {
        HStripes(p, w, h, {{Hex(0xFCD116), 2}, {Hex(0x003893), 1}, {Hex(0xCE1126), 1}});
    } else if (c == "AR") {
        HStripes(p, w, h, {{Hex(0x74ACDF), 1}, {kWhite, 1}, {Hex(0x74ACDF), 1}});
        p.Fill(Circle({w * 0.5f, h * 0.5f}, h * 0.12f, 32), Hex(0xF6B40E));
    } else if (c == "IN") {
        HStripes(p, w, h, {{Hex(0xFF9933), 1}, {kWhite, 1}, {Hex(0x138808), 1}});
        p.Stroke(Circle({w * 0.5f, h * 0.5f}, h * 0.12f, 32), h * 0.035f, Hex(0x000080));
    } else if (c == "SG" || c == "MY") {
        if (c == "SG") {
            HStripes(p, w, h, {{Hex(0xEF3340), 1}, {kWhite, 1}});
        } else {
            for (int i = 0; i < 14; ++i)
                p.Rect(0, h * float(i) / 14.0f, w, h * float(i + 1) / 14.0f + 0.5f, i % 2 ? kWhite : Hex(0xCC0001));
            // Eight of the fourteen stripes high, so its lower edge falls on the border between
            // two stripes.
            p.Rect(0, 0, w * 0.5f, h * 8.0f / 14.0f, Hex(0x010066));
        }
        const glm::vec4 mark = c == "SG" ? kWhite : Hex(0xFFCC00);
        // The crescent is a disc with a smaller disc in the background colour laid over it,
        // shifted right. This colour must match the field underneath, or the second disc would
        // show. The cut reaches 0.06 + 0.14 = 0.2 of the height to the right, past the first
        // disc's 0.16, so the crescent opens there, where the star is then placed.
        const glm::vec4 back = c == "SG" ? Hex(0xEF3340) : Hex(0x010066);
        const V m(w * 0.18f, h * (c == "SG" ? 0.25f : 0.29f));
        p.Fill(Circle(m, h * 0.16f, 32), mark);
        p.Fill(Circle(m + V(h * 0.06f, 0), h * 0.14f, 32), back);
        p.Fill(StarUp(m + V(h * 0.2f, 0), h * 0.08f, h * 0.032f), mark);
    } else if (c == "PH") {
        HStripes(p, w, h, {{Hex(0x0038A8), 1}, {Hex(0xCE1126), 1}});
        // 0.866 is the height of an equilateral triangle with side 1. Taking it from h instead of
        // w keeps the three sides equal whatever the proportions of the flag.
        p.Fill(Path{{0, 0}, {h * 0.866f, h * 0.5f}, {0, h}}, kWhite);
        p.Fill(StarUp({h * 0.3f, h * 0.5f}, h * 0.12f, h * 0.06f, 8), Hex(0xFCD116));
    } else if (c == "CL") {
        HStripes(p, w, h, {{kWhite, 1}, {Hex(0xD52B1E), 1}});
        p.Rect(0, 0, h * 0.5f, h * 0.5f, Hex(0x0039A6));
        p.Fill(StarUp({h * 0.25f, h * 0.25f}, h * 0.1f, h * 0.04f), kWhite);
    } else if (c == "EG") {
        HStripes(p, w, h, {{Hex(0xCE1126), 1}, {kWhite, 1}, {kBlack, 1}});
        Shield(p, {w * 0.5f, h * 0.5f}, h * 0.24f, Hex(0xC09300), Hex(0x8A6A00));
    } else if (c == "MX") {
        VStripes(p, w, h, {Hex(0x006847), kWhite, Hex(0xCE1126)});
        p.Fill(Circle({w * 0.5f, h * 0.5f}, h * 0.13f, 32), Hex(0x8C5A2B));
    } else if (c == "GB") {
        UnionJack(p, 0, 0, w, h);
    } else if (c == "AU" || c == "NZ") {
        p.Rect(0, 0, w, h, Hex(c == "AU" ? 0x00008B : 0x00247D));
        // The union flag fills the upper left quarter and has to come after the plain field.
        UnionJack(p, 0, 0, w * 0.5f, h * 0.5f);
        const V stars[4] = {{0.75f, 0.2f}, {0.62f, 0.45f}, {0.88f, 0.4f}, {0.75f, 0.8f}};
        for (const V& st : stars) {
            const V at(w * st.x, h * st.y);
            if (c == "AU") {
                p.Fill(StarUp(at, h * 0.07f, h * 0.03f, 7), kWhite);
            } else {
                // The white star is slightly larger than the red one painted over it, which leaves
                // a white edge.
                p.Fill(StarUp(at, h * 0.085f, h * 0.036f), kWhite);
                p.Fill(StarUp(at, h * 0.065f, h * 0.026f), Hex(0xCC142B));
            }
        }
        // The extra star sits below the union flag, centred on the flag's half width.
        if (c == "AU") p.Fill(StarUp({w * 0.25f, h * 0.75f}, h * 0.14f, h * 0.06f, 7), kWhite);
    } else if (c == "CA") {
        p.Rect(0, 0, w, h, kWhite);
        p.Rect(0, 0, w * 0.25f, h, Hex(0xD80621));
        p.Rect(w * 0.75f, 0, w, h, Hex(0xD80621));
        p.Fill(MapleLeaf({w * 0.5f, h * 0.5f}, h * 0.36f), Hex(0xD80621));
    } else if (c == "TR") {
        p.Rect(0, 0, w, h, Hex(0xE30A17));
        p.Fill(Circle({w * 0.38f, h * 0.5f}, h * 0.25f, 40), kWhite);
        // Cuts the crescent as for SG and MY: the disc in the field's red is smaller and shifted
        // right, leaving it open towards the star.
        p.Fill(Circle({w * 0.42f, h * 0.5f}, h * 0.2f, 40), Hex(0xE30A17));
        p.Fill(Rotate(StarUp({w * 0.56f, h * 0.5f}, h * 0.11f, h * 0.045f), {w * 0.56f, h * 0.5f}, -18), kWhite);
    } else if (c == "PT") {
        p.Rect(0, 0, w * 0.4f, h, Hex(0x006600));
        p.Rect(w * 0.4f, 0, w, h, Hex(0xFF0000));
        // The emblem is centred on the seam between the two fields at 0.4 of the width, so both
        // must be there first.
        p.Shape(Circle({w * 0.4f, h * 0.5f}, h * 0.2f, 32), Hex(0xFFE000), Hex(0x8A6A00), h * 0.02f);
        Shield(p, {w * 0.4f, h * 0.5f}, h * 0.2f, kWhite, Hex(0xFF0000));
    } else if (c == "BY") {
        HStripes(p, w, h, {{Hex(0xC8313E), 2}, {Hex(0x4AA657), 1}});
        p.Rect(0, 0, w * 0.11f, h, kWhite);
        for (int i = 0; i < 6; ++i) {
            // Diamond i is centred in its sixth of the height: the first at 1/12, about 0.083 h.
            // Half a diamond is 0.07 h high, so neighbours do not touch.
            const V m(w * 0.055f, h * (i + 0.5f) / 6.0f);
            p.Fill({m + V(0, -h * 0.07f), m + V(w * 0.04f, 0), m + V(0, h * 0.07f), m + V(-w * 0.04f, 0)},
                   Hex(0xC8313E));
        }
    } else if (c == "ZA") {
        p.Rect(0, 0, w, h * 0.5f, Hex(0xE03C31));
        p.Rect(0, h * 0.5f, w, h, Hex(0x001489));
        // White-bordered green Y lying on its side, and the gold-bordered black triangle.
        auto band = [&](float t, glm::vec4 col) {
            // One outline for both layers, with `t` as half the thickness of the horizontal arm.
            // It is painted first in white with 0.2 h and then in green with 0.12 h, which leaves
            // 0.08 h of white along both sides of that arm.
            p.Fill({{0, -t * 0.8f},
                    {w * 0.42f, h * 0.5f - t},
                    {w, h * 0.5f - t},
                    {w, h * 0.5f + t},
                    {w * 0.42f, h * 0.5f + t},
                    {0, h + t * 0.8f},
                    {0, h - t * 1.2f},
                    {w * 0.34f, h * 0.5f},
                    {0, t * 1.2f}},
                   col);
        };
        band(h * 0.2f, kWhite);
        band(h * 0.12f, Hex(0x007749));
        // The gold triangle goes over the inner edge of the Y, and the smaller black one on top
        // leaves a gold rim.
        p.Fill({{0, h * 0.2f}, {w * 0.3f, h * 0.5f}, {0, h * 0.8f}}, Hex(0xFFB612));
        p.Fill({{0, h * 0.27f}, {w * 0.23f, h * 0.5f}, {0, h * 0.73f}}, kBlack);
    } else if (c == "SA") {
        p.Rect(0, 0, w, h, Hex(0x006C35));
        // A flowing inscription suggested by a white wave, and the sword beneath it.
        Path wave;
        // 25 points from 0.22 to 0.78 of the width, swinging 0.05 h around 0.4 h. A step of 1.3
        // radians makes about five waves across.
        for (int i = 0; i <= 24; ++i) {
            const float x = w * (0.22f + 0.56f * i / 24.0f);
            wave.push_back({x, h * (0.4f + 0.05f * std::sin(i * 1.3f))});
        }
        p.Stroke(wave, h * 0.06f, kWhite, false);
        p.Stroke({{w * 0.25f, h * 0.66f}, {w * 0.72f, h * 0.66f}}, h * 0.04f, kWhite, false);
        p.Rect(w * 0.7f, h * 0.6f, w * 0.73f, h * 0.72f, kWhite);
    } else if (c == "Default") {
        // A neutral globe for use without a country: a blue gradient from top to bottom, a ring, a
        // narrower ellipse as meridians, and two straight lines through the centre.
        p.Fill(
            [&] {
                return Path{{0, 0}, {w, 0}, {w, h}, {0, h}};
            }(),
            Painter::Vertical(0, h, Hex(0x5B8FD6), Hex(0x2F5FA8)));
        const V m(w * 0.5f, h * 0.5f);
        const float r = h * 0.32f;
        p.Stroke(Circle(m, r, 40), h * 0.05f, kWhite);
        p.Stroke(Ellipse(m, r * 0.45f, r, 32), h * 0.04f, kWhite);
        p.Stroke({m + V(-r, 0), m + V(r, 0)}, h * 0.04f, kWhite, false);
        p.Stroke({m + V(0, -r), m + V(0, r)}, h * 0.04f, kWhite, false);
    } else {
        // Nothing has been painted at this point, since no branch matched.
        throw std::runtime_error("no flag drawing for " + c);
    }
    // A thin dark frame so light flags stand out on light panels.
    p.Stroke({{0, 0}, {w, 0}, {w, h}, {0, h}}, h * 0.04f, Hex(0x000000, 0.35f));
}

} // namespace Tools
