/*
 * Turns a colour palette and a few body points into bones, shapes and timelines on a Rig. A
 * palette function supplies the colours, then DinoBuilder methods add limbs, eyes, claws and
 * ornaments; parts of a group are queued and reach the rig at EndGroup. Leg and Eye also record
 * bone names in the shared roles, and AddAnimations finds its targets through a Roles value. It
 * therefore has to run after the bones, the slots and the roles are complete. Slot and bone names
 * are the link between the two halves, so renaming one in a builder method means renaming it in
 * the animations too.
 */
#include "tools/models/DinoBuilder.h"

#include <algorithm>
#include <cmath>

namespace Tools {
namespace {

glm::vec4 Transparent() { return glm::vec4(0.0f); }

// Unit vector for an angle in degrees: 0 points along +x and 90 along +y, which is up here.
glm::vec2 Dir(float deg) {
    const float r = deg * 0.017453292519943295f;
    return {std::cos(r), std::sin(r)};
}

} // namespace

// Derives the shades of a figure from one body colour and one accent colour. Sums that could pass
// 1 are clamped: v = 0.9 gives a light value of 0.9 * 1.12 + 0.05 = 1.058, cut to 1. Hue offsets
// are not wrapped here, so h = 10 passes -10 for the belly. The glow colour is left unset, as only
// special figures get one.
Palette PlainPalette(float h, float s, float v, float ah, float as, float av) {
    Palette p;
    p.base = Hsv(h, s, v);
    p.shade = Hsv(h + 8, std::min(1.0f, s * 1.08f), v * 0.74f);
    p.light = Hsv(h - 6, s * 0.55f, std::min(1.0f, v * 1.12f + 0.05f));
    p.line = Hsv(h + 5, std::min(1.0f, s * 0.9f + 0.15f), v * 0.27f);
    p.belly = Hsv(h - 20, s * 0.35f, std::min(1.0f, v * 1.1f + 0.1f));
    p.accent = Hsv(ah, as, av);
    p.accentShade = Hsv(ah + 6, std::min(1.0f, as * 1.1f), av * 0.72f);
    p.horn = Hex(0xF4E9CF);
    p.iris = Hex(0x2A1E1A);
    p.mouth = Hex(0x7A1F2B);
    return p;
}

// Starts from a plain palette, so base, shade, light, line and mouth are still derived from the
// body hue, then replaces the rest with fixed colours and adds the glow. Crown recognises the gold
// look by this exact gold glow value, so change both together.
Palette SpecialPalette(bool gold) {
    Palette p =
        gold ? PlainPalette(44, 0.78f, 0.98f, 350, 0.8f, 0.9f) : PlainPalette(278, 0.62f, 0.86f, 48, 0.8f, 1.0f);
    p.accent = gold ? Hex(0xE8344F) : Hex(0xFFD23F);
    p.accentShade = gold ? Hex(0xA61E36) : Hex(0xD9A21C);
    p.belly = gold ? Hex(0xFFF1B8) : Hex(0xE7C9FF);
    p.horn = gold ? Hex(0xFFFFFF) : Hex(0xFFF3C4);
    p.iris = gold ? Hex(0x17B8FF) : Hex(0x2EF2C8);
    p.glow = gold ? Hex(0xFFE680) : Hex(0xE08CFF);
    return p;
}

// The line width is the visible outline width in design units; most other stroke widths are
// fractions of it. The special flag goes into the roles, where Eye, Crown and AddAnimations read
// it.
DinoBuilder::DinoBuilder(Rig& r, const Palette& palette, float lineWidth, bool special)
    : rig(r), pal(palette), line(lineWidth) {
    roles.special = special;
}

// Starts with an empty queue: parts left over from a group that was never ended are dropped, not
// drawn.
void DinoBuilder::BeginGroup(const std::string& name) {
    group_ = name;
    parts_.clear();
}

// Only queues the part. Nothing reaches the rig until EndGroup, because the outlines of the whole
// group have to be added before its first fill.
void DinoBuilder::Part(const std::string& name, const std::string& bone, const Path& points, glm::vec4 fill,
                       std::vector<int> skin) {
    parts_.push_back({name, bone, points, fill, std::move(skin), {}});
}

// Adds a marking to the queued parts of that name, so it must come after Part and before EndGroup.
// An unknown name adds nothing and gives no error.
void DinoBuilder::Detail(const std::string& part, const Path& points, glm::vec4 fill) {
    for (auto& p : parts_)
        if (p.name == part) p.details.push_back({points, fill});
}

void DinoBuilder::EndGroup() {
    // Outlines twice as wide as the visible line: the fills on top hide the inner half, and
    // with it every line where two parts of the group overlap.
    for (auto& p : parts_) {
        // Uses the part's own skin bones, so the outline bends together with its fill.
        RigShape s{"line", p.points, Transparent(), pal.line, line * 2.0f, true, p.skin};
        rig.Shape(p.name + "_line", p.bone, s);
    }
    // This has to stay a second pass. In a single loop the outline of a later part would land on
    // top of an earlier fill, and the seams inside the group would show. Details follow their own
    // part directly, so a later part that overlaps it covers them as well.
    for (auto& p : parts_) {
        rig.Shape(p.name, p.bone, RigShape{"fill", p.points, p.fill, {}, 0, true, p.skin});
        for (size_t i = 0; i < p.details.size(); ++i)
            rig.Shape(p.name + "_d" + std::to_string(i), p.bone,
                      RigShape{"fill", p.details[i].first, p.details[i].second, {}, 0, true, p.skin});
    }
    // Emptied so that the next group does not add these parts a second time.
    parts_.clear();
    group_.clear();
}

// Adds one standalone shape at once, outside the group queue. A negative width selects the
// builder's line width and an outline with negative alpha selects the palette's line colour; a
// width of 0 is passed on unchanged.
void DinoBuilder::Piece(const std::string& slot, const std::string& bone, const Path& points, glm::vec4 fill,
                        float width, glm::vec4 outline) {
    rig.Shape(slot, bone,
              RigShape{"fill", points, fill, outline.a < 0 ? pal.line : outline, width < 0 ? line : width, true, {}});
}

// Adds an open line: the flag that is true for closed outlines is false here, so the last point is
// not joined to the first.
void DinoBuilder::Stroke(const std::string& slot, const std::string& bone, const Path& points, float width,
                         glm::vec4 color) {
    rig.Shape(slot, bone, RigShape{"line", points, Transparent(), color, width, false, {}});
}

// Makes one bone per span, each the child of the one before, so turning the first carries the rest
// along. Four points with the prefix "tail" give tail1, tail2 and tail3; fewer than two points
// give no bones. The returned indices can serve as a part's skin. The names are not entered in the
// roles here, so a chain that should sway has to be added there by the caller.
std::vector<int> DinoBuilder::Chain(const std::string& prefix, const std::string& parent, const Path& points) {
    std::vector<int> out;
    std::string p = parent;
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        const std::string name = prefix + std::to_string(i + 1);
        out.push_back(rig.Bone(name, p, points[i], points[i + 1]));
        p = name;
    }
    return out;
}

// Builds a leg from two bones: the thigh, which carries the leg's own name, and a shin that runs
// straight from knee to toe. The ankle has no bone and only bends the tube. A far leg is filled
// with the shade colour and gets no shade band. With inGroup the tube is queued and needs a later
// EndGroup, while the claws still go to the rig at once.
void DinoBuilder::Leg(const std::string& name, glm::vec2 hip, glm::vec2 knee, glm::vec2 ankle, glm::vec2 toe,
                      glm::vec3 r, bool far, int phase, bool front, int claws, bool inGroup) {
    const int thigh = rig.Bone(name, "pose", hip, knee);
    const int shin = rig.Bone(name + "_shin", name, knee, toe);
    const Path centre = {hip, knee, ankle, toe};
    const std::vector<float> radii = {r.x, r.y, r.z, r.z * 0.85f};
    const Path tube = Tube(centre, radii, 5, 8);
    const glm::vec4 fill = far ? pal.shade : pal.base;
    if (inGroup) {
        Part(name, name, tube, fill, {thigh, shin});
    } else {
        RigShape l{"line", tube, Transparent(), pal.line, line * 2.0f, true, {thigh, shin}};
        rig.Shape(name + "_line", name, l);
        rig.Shape(name, name, RigShape{"fill", tube, fill, {}, 0, true, {thigh, shin}});
        if (!far)
            rig.Shape(
                name + "_shade", name,
                RigShape{
                    "fill", TubeBand(centre, radii, front ? 1 : -1, 0.32f, 5), pal.shade, {}, 0, true, {thigh, shin}});
    }
    if (claws > 0) {
        // Toe and ankle must be distinct points when claws are wanted, since a zero-length vector
        // cannot be normalised. The claws start a little beyond the toe and below its centre line.
        const glm::vec2 d = glm::normalize(toe - ankle);
        Claws(name + "_claws", name + "_shin", toe + d * (r.z * 0.55f) + glm::vec2(0, -r.z * 0.45f), claws, r.z * 0.55f,
              d);
    }
    // Without this entry the Move and Die animations would leave the leg still.
    roles.legs.push_back({name, name + "_shin", phase, front});
}

// Gives the eye its own bone at its centre, so that a blink scales it about that point. The look
// offset is measured in eye radii: with r = 10, a look of (0.2, 0) moves the pupil 2 units
// forward. AddAnimations rebuilds the slot names from the eye's name plus these suffixes.
void DinoBuilder::Eye(const std::string& name, const std::string& headBone, glm::vec2 c, float r, float pupil,
                      glm::vec2 look, bool angry) {
    rig.Bone(name, headBone, c);
    const bool glow = roles.special;
    if (glow)
        rig.Shape(name + "_glow", name,
                  RigShape{"fill", Circle(c, r * 1.75f, 32), glm::vec4(glm::vec3(pal.glow), 0.45f), {}, 0, true, {}});
    // Keeps the rim of small eyes visible. With a line width of 2, r = 10 gives max(1.4, 2.2) =
    // 2.2, while r = 4 gives max(1.4, 0.88) = 1.4.
    const float ew = std::max(line * 0.7f, r * 0.22f);
    Path white = Ellipse(c, r * 0.92f, r, 36);
    if (angry) {
        // A brow cuts the top of the eye: flatten the upper back part.
        for (auto& p : white) {
            const float limit = c.y + r * 0.35f + (p.x - c.x) * 0.5f;
            if (p.y > limit) p.y = limit;
        }
    }
    // The slot holds two shapes, "open" and "dead", and the Die animation switches between them by
    // these names.
    rig.Shape(name + "_white", name, RigShape{"open", white, Hex(0xFFFFFF), pal.line, ew, true, {}});
    // Dead: a cross of the same size.
    Path cross;
    // Half length and half thickness of the arms. Each of the four arms adds two end corners and
    // the notch before the next arm, 12 points in all. The notch lies on the diagonal between two
    // arms, hence the factor 1.41: with r = 10, t is 2.6 and the notch sits about 3.67 from the
    // centre.
    const float a = r * 0.95f, t = r * 0.26f;
    for (int k = 0; k < 4; ++k) {
        const float ang = 45.0f + 90.0f * static_cast<float>(k);
        const glm::vec2 dir = Dir(ang), side = Dir(ang + 90);
        cross.push_back(c + dir * a - side * t);
        cross.push_back(c + dir * a + side * t);
        cross.push_back(c + Dir(ang + 45) * (t * 1.41f));
    }
    rig.Shape(name + "_white", name, RigShape{"dead", cross, pal.line, pal.line, line * 0.4f, true, {}});
    const glm::vec2 pc = c + look * r;
    rig.Shape(name + "_pupil", name, RigShape{"open", Ellipse(pc, pupil * 0.9f, pupil, 28), pal.iris, {}, 0, true, {}});
    if (glow)
        rig.Shape(name + "_core", name, RigShape{"open", Circle(pc, pupil * 0.5f, 20), Hex(0xFFFFFF), {}, 0, true, {}});
    rig.Shape(name + "_shine", name,
              RigShape{"open",
                       Circle(pc + glm::vec2(pupil * 0.35f, pupil * 0.4f), pupil * 0.34f, 16),
                       Hex(0xFFFFFF),
                       {},
                       0,
                       true,
                       {}});
    if (angry) {
        Path brow = {c + glm::vec2(-r * 1.1f, r * 0.55f), c + glm::vec2(r * 1.15f, r * 0.0f)};
        rig.Shape(name + "_brow", name, RigShape{"line", brow, Transparent(), pal.line, line * 1.1f, false, {}});
    }
    roles.eyes.push_back(name);
}

// Draws a row of teeth as a single slot. The direction should be a unit vector, as tooth length is
// dir * size. For a = (0, 0), b = (6, 0), count 3, size 2 and dir (0, -1), the first tooth runs
// from (0, 0) to its tip at (1, -2) and back to (2, 0), and the base lies at y = 0.36.
void DinoBuilder::Teeth(const std::string& slot, const std::string& bone, glm::vec2 a, glm::vec2 b, int count,
                        float size, glm::vec2 dir) {
    Path poly;
    // One polygon: a zigzag band along a-b with its base hidden in the jaw.
    const glm::vec2 along = (b - a) / static_cast<float>(count);
    poly.push_back(a - dir * (size * 0.18f));
    for (int i = 0; i < count; ++i) {
        const glm::vec2 s = a + along * static_cast<float>(i);
        poly.push_back(s);
        poly.push_back(s + along * 0.5f + dir * size);
    }
    poly.push_back(b);
    poly.push_back(b - dir * (size * 0.18f));
    rig.Shape(slot, bone, RigShape{"fill", poly, pal.horn, pal.line, line * 0.45f, true, {}});
}

void DinoBuilder::Claws(const std::string& slot, const std::string& bone, glm::vec2 at, int count, float size,
                        glm::vec2 dir) {
    // The direction turned a quarter turn counter-clockwise, which is up for a foot that points
    // along +x.
    const glm::vec2 side(-dir.y, dir.x);
    // Claws fanned downwards from the toe.
    for (int i = 0; i < count; ++i) {
        // Offsets are centred on zero, so a single claw sits exactly at the given point. Count 3
        // and size 2 give -1.8, 0 and 1.8; with dir (1, 0) the first claw moves back and up, the
        // last one forward and down.
        const float off = (static_cast<float>(i) - static_cast<float>(count - 1) * 0.5f) * size * 0.9f;
        const glm::vec2 base = at - side * off * 0.3f + dir * (off * 0.6f);
        // The downward pull is fixed in design space and does not turn with dir, so the tips bend
        // towards the ground whatever way the foot points.
        const glm::vec2 tip = base + dir * size * 0.9f + glm::vec2(0, -size * 0.5f);
        Path c = {base - side * (size * 0.28f), tip, base + side * (size * 0.28f) + glm::vec2(0, size * 0.2f)};
        rig.Shape(slot + std::to_string(i), bone, RigShape{"fill", c, pal.horn, pal.line, line * 0.4f, true, {}});
    }
}

// A tube through three points, where mid sets the bend. The radius shrinks to 55% at mid and 6% at
// the tip. The shade band reuses the same centre line and radii, so it stays within the horn's
// outline.
void DinoBuilder::Horn(const std::string& slot, const std::string& bone, glm::vec2 base, glm::vec2 mid, glm::vec2 tip,
                       float width) {
    const Path centre = {base, mid, tip};
    const std::vector<float> radii = {width, width * 0.55f, width * 0.06f};
    rig.Shape(slot, bone, RigShape{"fill", Tube(centre, radii, 5, 6), pal.horn, pal.line, line * 0.7f, true, {}});
    rig.Shape(slot + "_shade", bone,
              RigShape{"fill", TubeBand(centre, radii, -1, 0.35f, 5), Mix(pal.horn, pal.line, 0.22f), {}, 0, true, {}});
}

// The point c is the middle of the crown's base and w its nominal width, which is enlarged first:
// w = 10 becomes 14, the base rises by 1.12 and the height is 8.68. Outline, band and gems are
// laid out upright and then rotated about the same raised c; a different pivot for one of them
// would pull the crown apart when tilted.
void DinoBuilder::Crown(const std::string& bone, glm::vec2 c, float w, float tilt) {
    w *= 1.4f;
    c.y += w * 0.08f;
    const float h = w * 0.62f;
    Path p = {{-0.5f, 0},    {0.5f, 0},       {0.56f, 0.95f}, {0.3f, 0.5f},   {0.16f, 1.12f},
              {0.0f, 0.55f}, {-0.16f, 1.12f}, {-0.3f, 0.5f},  {-0.56f, 0.95f}};
    for (auto& q : p) q = c + glm::vec2(q.x * w, q.y * h);
    p = Rotate(p, c, tilt);
    // Only a special figure with the gold glow gets the paler metal; every other figure gets the
    // normal one.
    const glm::vec4 gold = roles.special && pal.glow == Hex(0xFFE680) ? Hex(0xFFF4C2) : Hex(0xFFCF3A);
    rig.Shape("crown", bone, RigShape{"fill", p, gold, Hex(0x6B3A0A), line * 0.8f, true, {}});
    Path band = {{-0.5f, 0}, {0.5f, 0}, {0.52f, 0.25f}, {-0.52f, 0.25f}};
    for (auto& q : band) q = c + glm::vec2(q.x * w, q.y * h);
    rig.Shape("crown_band", bone, RigShape{"fill", Rotate(band, c, tilt), Hex(0xE0A21F), {}, 0, true, {}});
    const glm::vec4 gems[3] = {Hex(0xE8344F), Hex(0x2FA8FF), Hex(0x3FD46B)};
    for (int i = 0; i < 3; ++i) {
        const glm::vec2 g = c + glm::vec2((static_cast<float>(i) - 1) * w * 0.3f, h * 0.13f);
        rig.Shape(
            "crown_gem" + std::to_string(i), bone,
            RigShape{
                "fill", Rotate(Circle(g, w * 0.075f, 16), c, tilt), gems[i], Hex(0x6B3A0A), line * 0.3f, true, {}});
    }
}

// Hangs on root and not on pose, so the walking bob and the flip in Die, which are keyed on pose,
// do not move it. AddAnimations keys the aura bone, aura_inner and the sparkle slots by name, so a
// special figure needs this call before its animations are added.
void DinoBuilder::Aura(glm::vec2 c, float rx, float ry) {
    rig.Bone("aura", "root", c);
    const glm::vec4 g = pal.glow;
    // The star is made and smoothed at radius 1 and stretched about its centre afterwards, which
    // gives an oval with 14 soft rays.
    const Path rays = Scale(SmoothClosed(Star(c, 1.0f, 0.84f, 14, 90), 4), c, {rx, ry});
    rig.Shape("aura_outer", "aura", RigShape{"fill", rays, glm::vec4(glm::vec3(g), 0.2f), {}, 0, true, {}});
    rig.Shape("aura_inner", "aura",
              RigShape{"fill", Ellipse(c, rx * 0.8f, ry * 0.8f, 48), glm::vec4(glm::vec3(g), 0.26f), {}, 0, true, {}});
    // Sparkles sit on the rim, in the same slots the Aura animation twinkles.
    const glm::vec2 at[4] = {{0.78f, 0.62f}, {-0.85f, 0.35f}, {0.2f, 0.98f}, {-0.45f, 0.86f}};
    for (int i = 0; i < 4; ++i) {
        const glm::vec2 p = c + glm::vec2(at[i].x * rx, at[i].y * ry);
        // Sized by the smaller radius, so a long, low aura does not get oversized sparkles: rx =
        // 20 and ry = 10 give 1.6 for the even ones and 1.2 for the odd ones.
        const float r = std::min(rx, ry) * (i % 2 == 0 ? 0.16f : 0.12f);
        rig.Shape("sparkle" + std::to_string(i), "aura",
                  RigShape{"fill",
                           Star(p, r, r * 0.28f, 4, 90),
                           Hex(0xFFFFFF, 0.95f),
                           glm::vec4(glm::vec3(g), 1.0f),
                           line * 0.35f,
                           true,
                           {}});
    }
}

// Two flat ellipses centred on y = 0, the ground line. Where they overlap, ordinary alpha blending
// gives a darkness of 1 - 0.88 * 0.78, about 0.31, and the wider one leaves a faint rim of 0.12.
void DinoBuilder::GroundShadow(float hw, float x) {
    rig.Shape(
        "shadow_soft", "root",
        RigShape{"fill", Ellipse({x, 0.0f}, hw * 1.12f, hw * 0.24f, 40), glm::vec4(0, 0, 0, 0.12f), {}, 0, true, {}});
    rig.Shape("shadow", "root",
              RigShape{"fill", Ellipse({x, 0.0f}, hw, hw * 0.19f, 40), glm::vec4(0, 0, 0, 0.22f), {}, 0, true, {}});
}

// ---------------------------------------------------------------------------------------------

namespace {

// Key makers: K carries one value such as an angle in degrees, K2 a pair for translate or scale,
// KC a colour. Times are in seconds.
RigKey K(float t, float a, std::string curve = "easeInOut") { return {t, {a, 0, 0, 0}, std::move(curve), {}, false}; }
RigKey K2(float t, float x, float y, std::string curve = "easeInOut") {
    return {t, {x, y, 0, 0}, std::move(curve), {}, false};
}
RigKey KC(float t, glm::vec4 c, std::string curve = "linear") {
    return {t, {c.r, c.g, c.b, c.a}, std::move(curve), {}, false};
}

// A looping sine-like rotation: amplitude a, phase p (0-1 of the cycle), 4 keys per cycle.
void Sway(RigAnimation& an, const std::string& bone, float period, float amp, float phase) {
    // Five keys cover one period, and the last repeats the first because the sine has come full
    // circle, so the loop has no jump. Period 1.2, amplitude 2.5 and phase 0.1 give about 1.47,
    // 2.02, -1.47, -2.02 and 1.47: a key reaches the full amplitude only when the phase is a
    // multiple of a quarter.
    auto& tl = an.Add("rotate", bone);
    const int steps = 4;
    for (int i = 0; i <= steps; ++i) {
        const float t = period * static_cast<float>(i) / steps;
        const float v = amp * std::sin(6.2831853f * (static_cast<float>(i) / steps + phase));
        tl.keys.push_back(K(t, v, "linear"));
    }
    // Eased spans between quarter-period samples follow a sine closely.
    for (auto& k : tl.keys) k.curve = "easeInOut";
}

} // namespace

// Adds Idle, Move, Die and Bite, plus Aura for special figures. Empty roles are skipped, so a
// figure without a jaw, neck, tail or arms works too. Travel distances are fractions of the
// figure's height, which keeps the motion in proportion: a height of 100 gives a walking bob of
// 3.5.
void AddAnimations(Rig& rig, const Roles& ro) {
    const float h = ro.height;
    // Idle: breathe (body dips and swells), head nods, tail sways, a blink near the end.
    {
        RigAnimation& an = rig.Animation("Idle", 1.2f);
        auto& body = an.Add("translate", "body");
        body.keys = {K2(0, 0, 0), K2(0.6f, 0, -0.018f * h), K2(1.2f, 0, 0)};
        auto& breathe = an.Add("scale", "body");
        breathe.keys = {K2(0, 1, 1), K2(0.6f, 1.025f, 0.975f), K2(1.2f, 1, 1)};
        if (!ro.head.empty()) Sway(an, ro.head, 1.2f, 2.5f, 0.1f);
        for (size_t i = 0; i < ro.neck.size(); ++i) Sway(an, ro.neck[i], 1.2f, 1.8f, 0.05f * static_cast<float>(i));
        // Each tail bone swings one degree wider than the one before and lags it by a tenth of a
        // cycle, so the motion runs as a wave towards the tip.
        for (size_t i = 0; i < ro.tail.size(); ++i)
            Sway(an, ro.tail[i], 1.2f, 3.5f + static_cast<float>(i), -0.1f * static_cast<float>(i + 1));
        for (const auto& arm : ro.arms) Sway(an, arm, 1.2f, 5.0f, 0.2f);
        for (const auto& eye : ro.eyes) {
            auto& blink = an.Add("scale", eye);
            // Shut at 0.9 s and open again by 0.98 s. The height stops at 8% instead of 0, which
            // leaves a thin closed line. Scaling the bone takes the white, the pupil and the
            // highlights along.
            blink.keys = {K2(0, 1, 1), K2(0.84f, 1, 1, "easeIn"), K2(0.9f, 1, 0.08f, "easeOut"), K2(0.98f, 1, 1),
                          K2(1.2f, 1, 1)};
        }
        if (!ro.jaw.empty()) {
            auto& jaw = an.Add("rotate", ro.jaw);
            jaw.keys = {K(0, 0), K(0.6f, -3), K(1.2f, 0)};
        }
    }
    // Move: a brisk walk. Legs swing in two opposite phases, shins fold while swinging
    // forward, the figure bobs twice per cycle, head and tail counter-sway.
    {
        const float T = 0.6f;
        RigAnimation& an = rig.Animation("Move", T);
        auto& bob = an.Add("translate", "pose");
        // The high points fall at a quarter and three quarters of the cycle, when the thighs pass
        // through their rest angle, and the low points when the legs are spread widest.
        bob.keys = {K2(0, 0, 0, "easeOut"), K2(T * 0.25f, 0, 0.035f * h, "easeIn"), K2(T * 0.5f, 0, 0, "easeOut"),
                    K2(T * 0.75f, 0, 0.035f * h, "easeIn"), K2(T, 0, 0)};
        auto& pitch = an.Add("rotate", "body");
        pitch.keys = {K(0, -1.5f), K(T * 0.25f, 1.5f), K(T * 0.5f, -1.5f), K(T * 0.75f, 1.5f), K(T, -1.5f)};
        for (const LegRole& leg : ro.legs) {
            const float swing = leg.front ? 22.0f : 26.0f;
            // Any phase other than 0 counts as the opposite one, half a cycle later.
            const float off = leg.phase == 0 ? 0.0f : 0.5f;
            auto& th = an.Add("rotate", leg.thigh);
            auto& sh = an.Add("rotate", leg.shin);
            // Phase 0: forward at t=0, back at T/2 (stance), forward again at T (swing).
            std::vector<std::pair<float, float>> thighKeys = {{0, swing}, {0.5f, -swing}, {1, swing}};
            // The shin stays straight during stance and folds most at 0.72 of the cycle. Front and
            // hind legs take opposite signs, so their joints bend in opposite directions.
            std::vector<std::pair<float, float>> shinKeys = {
                {0, 0}, {0.5f, 0}, {0.72f, leg.front ? 35.0f : -40.0f}, {1, 0}};
            auto shift = [&](std::vector<std::pair<float, float>> keys, RigTimeline& tl) {
                // Rotate the cycle by `off` and close it: values at 0 and 1 agree.
                std::vector<std::pair<float, float>> out;
                // Linear interpolation between the unshifted keys, used to find the value at the
                // new start of the cycle.
                auto valueAt = [&](float u) {
                    for (size_t i = 0; i + 1 < keys.size(); ++i)
                        if (u >= keys[i].first && u <= keys[i + 1].first) {
                            const float s = (u - keys[i].first) / (keys[i + 1].first - keys[i].first);
                            return keys[i].second + (keys[i + 1].second - keys[i].second) * s;
                        }
                    return keys.back().second;
                };
                for (auto& k : keys) {
                    float u = k.first - off;
                    if (u < 0) u += 1;
                    out.push_back({u, k.second});
                }
                // Both ends get the value found at the cut, so the shifted cycle still loops. With
                // off = 0.5 the thigh keys (0, s), (0.5, -s), (1, s) become (0, -s), (0.5, s), (1,
                // -s).
                out.push_back({0.0f, valueAt(off)});
                out.push_back({1.0f, valueAt(off)});
                std::sort(out.begin(), out.end());
                // Shifting puts the old keys at 0 and 1 on the same time, and the end keys may
                // repeat existing ones. The sort brings such twins together for unique, and either
                // may go because their values agree.
                out.erase(std::unique(out.begin(), out.end(),
                                      [](auto& a, auto& b) { return std::abs(a.first - b.first) < 1e-4f; }),
                          out.end());
                for (auto& [u, v] : out) tl.keys.push_back(K(u * T, v));
            };
            shift(thighKeys, th);
            shift(shinKeys, sh);
        }
        if (!ro.head.empty()) Sway(an, ro.head, T * 0.5f, 3.0f, 0.5f);
        for (size_t i = 0; i < ro.neck.size(); ++i) Sway(an, ro.neck[i], T * 0.5f, 2.0f, 0.4f);
        for (size_t i = 0; i < ro.tail.size(); ++i)
            Sway(an, ro.tail[i], T, 5.0f + 2.0f * static_cast<float>(i), -0.12f * static_cast<float>(i + 1));
        // Neighbouring arms are half a cycle apart: one starts at +18 degrees, the next at -18.
        for (size_t i = 0; i < ro.arms.size(); ++i) Sway(an, ro.arms[i], T, 18.0f, i % 2 == 0 ? 0.25f : 0.75f);
    }
    // Die: rears up, flips onto its back (legs in the air) and fades; neck and tail settle
    // along the ground, the eyes turn into crosses.
    {
        const float T = 0.8f;
        RigAnimation& an = rig.Animation("Die", T);
        const float cy = ro.bodyCentre.y;
        // A half turn about the body centre takes height y to 2 * cy - y, so this shift brings the
        // former back top to rest at 4% of the height. With h = 100, cy = 50 and backTop = 80 the
        // back lands at 20 after the turn, land is 4 - 20 = -16, and it ends at 4. The result
        // relies on pose pivoting at the height of bodyCentre.
        const float land = 0.04f * h - (2.0f * cy - ro.backTop);
        auto& rot = an.Add("rotate", "pose");
        rot.keys = {K(0, 0, "easeOut"),          K(0.14f, 14, "easeIn"), K(0.46f, -180, "easeOut"),
                    K(0.56f, -172, "easeInOut"), K(0.66f, -180),         K(T, -180)};
        auto& mv = an.Add("translate", "pose");
        mv.keys = {K2(0, 0, 0, "easeOut"),
                   K2(0.14f, -0.02f * h, 0.12f * h, "easeIn"),
                   K2(0.46f, -0.05f * h, land, "easeOut"),
                   K2(0.56f, -0.05f * h, land + 0.04f * h, "easeIn"),
                   K2(0.66f, -0.05f * h, land),
                   K2(T, -0.05f * h, land)};
        for (const LegRole& leg : ro.legs) {
            auto& th = an.Add("rotate", leg.thigh);
            const float s = leg.phase == 0 ? 1.0f : -1.0f;
            // The two leg phases kick in opposite directions and all come back to the rest angle
            // at the end.
            th.keys = {K(0, 0), K(0.3f, 12 * s), K(0.5f, -10 * s), K(0.62f, 14 * s), K(0.74f, -4 * s), K(T, 0)};
        }
        // After the flip a chain pointing up-forward would stab the ground: bend it level.
        auto level = [&](const std::vector<std::string>& chain, float bend) {
            // Only the first bone is keyed; the rest of the chain follows as its children and
            // keeps its own curve. The bend starts at 0.3 s, during the flip, and is complete at
            // 0.5 s, just after the landing.
            if (chain.empty()) return;
            auto& tl = an.Add("rotate", chain.front());
            tl.keys = {K(0, 0), K(0.3f, 0), K(0.5f, bend), K(T, bend)};
        };
        if (!ro.neck.empty()) {
            const glm::vec2 a = rig.BonePos(ro.neck.front()), b = rig.bone(rig.FindBone(ro.neck.back())).tip;
            // Angle of the straight line from the first neck bone to the tip of the last. A neck
            // at 60 degrees is bent by -51, which leaves 9 degrees of slope.
            const float ang = std::atan2(b.y - a.y, b.x - a.x) * 57.29578f; // e.g. 60: up-forward
            level(ro.neck, -ang * 0.85f);
        }
        if (!ro.tail.empty()) {
            const glm::vec2 a = rig.BonePos(ro.tail.front()), b = rig.bone(rig.FindBone(ro.tail.back())).tip;
            // The x difference is negated because the tail runs towards -x. A tail rising at 45
            // degrees backwards is bent by +38.25, and the sign is opposite to the neck's because
            // it has to turn the other way to become level.
            const float ang = std::atan2(b.y - a.y, -(b.x - a.x)) * 57.29578f; // above the horizontal, backwards
            level(ro.tail, ang * 0.85f);
        }
        if (!ro.jaw.empty()) {
            auto& jaw = an.Add("rotate", ro.jaw);
            jaw.keys = {K(0, 0), K(0.2f, -22), K(0.5f, -14), K(T, -14)};
        }
        for (const auto& eye : ro.eyes) {
            for (const char* part : {"_white"}) {
                auto& tl = an.Add("attachment", eye + part);
                tl.keys = {RigKey{0, {}, "stepped", "open", false}, RigKey{0.3f, {}, "stepped", "dead", false}};
            }
            for (const char* part : {"_pupil", "_shine", "_core", "_glow"}) {
                // The core and glow slots exist only on special eyes, so plain ones are skipped
                // here.
                if (!rig.HasSlot(eye + part)) continue;
                auto& tl = an.Add("attachment", eye + part);
                tl.keys = {RigKey{0, {}, "stepped", "open", false}, RigKey{0.3f, {}, "stepped", "", true}};
                // Eye registers the glow shape as "fill", not "open", so the first key has to use
                // that name.
                if (std::string(part) == "_glow") tl.keys[0].name = "fill";
            }
        }
        auto& fade = an.Add("model", "");
        // Full opacity until 0.5 s, after the body has landed, then a fade to nothing by the end.
        fade.keys = {KC(0, glm::vec4(1)), KC(0.5f, glm::vec4(1)), KC(T, glm::vec4(1, 1, 1, 0), "easeIn")};
    }
    // Bite: a quick squash and stretch of the head with the jaw snapping.
    {
        const float T = 0.3f;
        RigAnimation& an = rig.Animation("Bite", T);
        if (!ro.head.empty()) {
            auto& sc = an.Add("scale", ro.head);
            // Width and height change against each other, so the head keeps nearly the same area:
            // 1.18 * 0.86 is about 1.01 and 0.9 * 1.12 about 1.01.
            sc.keys = {K2(0, 1, 1, "easeOut"), K2(0.08f, 1.18f, 0.86f, "easeInOut"),
                       K2(0.16f, 0.9f, 1.12f, "easeInOut"), K2(T, 1, 1)};
            auto& rt = an.Add("rotate", ro.head);
            rt.keys = {K(0, 0), K(0.08f, 8), K(0.16f, -6), K(T, 0)};
        }
        if (!ro.jaw.empty()) {
            auto& jaw = an.Add("rotate", ro.jaw);
            // The jaw is widest at 0.08 s, together with the head's stretch, and shut at 0.14 s,
            // just before the head reaches its narrowest shape.
            jaw.keys = {K(0, 0, "easeOut"), K(0.08f, -28, "easeIn"), K(0.14f, 0), K(T, 0)};
        }
    }
    // Aura (special looks, track 1): a slow pulse of the glow and twinkling sparkles.
    if (ro.special) {
        const float T = 1.6f;
        RigAnimation& an = rig.Animation("Aura", T);
        auto& sc = an.Add("scale", "aura");
        sc.keys = {K2(0, 0.94f, 0.94f), K2(T * 0.5f, 1.07f, 1.07f), K2(T, 0.94f, 0.94f)};
        auto& ro2 = an.Add("rotate", "aura");
        ro2.keys = {K(0, 0, "linear"), K(T, 15, "linear")};
        auto& inner = an.Add("color", "aura_inner");
        inner.keys = {KC(0, glm::vec4(1, 1, 1, 0.7f), "easeInOut"), KC(T * 0.5f, glm::vec4(1), "easeInOut"),
                      KC(T, glm::vec4(1, 1, 1, 0.7f))};
        for (int i = 0; i < 4; ++i) {
            const std::string s = "sparkle" + std::to_string(i);
            if (!rig.HasSlot(s)) continue;
            auto& tl = an.Add("color", s);
            // Start times are spread evenly over the cycle: 0, 0.4, 0.8 and 1.2 s. Each sparkle
            // brightens for 0.2 s, fades over the next 0.25 s and stays dark for the rest.
            const float p = static_cast<float>(i) / 4.0f * T;
            auto at = [&](float u) { return std::fmod(p + u, T); };
            std::vector<RigKey> keys = {KC(at(0), glm::vec4(1, 1, 1, 0)), KC(at(0.2f), glm::vec4(1, 1, 1, 1)),
                                        KC(at(0.45f), glm::vec4(1, 1, 1, 0))};
            // Wrapping can put a late key first. The sparkle that starts at 1.2 s has its end key
            // at 1.65 - 1.6 = 0.05 s.
            std::sort(keys.begin(), keys.end(), [](auto& a, auto& b) { return a.time < b.time; });
            // Close the loop at 0 and T with the value the cycle has there.
            auto value = [&](float t) {
                // Time since this sparkle's start. Adding T keeps the argument positive, as fmod
                // would otherwise return a negative remainder for times before the start.
                const float u = std::fmod(t - p + T, T);
                if (u < 0.2f) return u / 0.2f;
                if (u < 0.45f) return 1.0f - (u - 0.2f) / 0.25f;
                return 0.0f;
            };
            // The same value closes the loop at T. For the sparkle starting at 1.2 s it is 1 -
            // (0.4 - 0.2) / 0.25 = 0.2, so its fade continues across the seam and reaches 0 at
            // 0.05 s. A key of its own at time 0 is dropped below, so that two keys do not share
            // that time.
            tl.keys.push_back(KC(0, glm::vec4(1, 1, 1, value(0))));
            for (auto& k : keys)
                if (k.time > 1e-4f) tl.keys.push_back(k);
            std::sort(tl.keys.begin(), tl.keys.end(), [](auto& a, auto& b) { return a.time < b.time; });
            tl.keys.push_back(KC(T, glm::vec4(1, 1, 1, value(0))));
        }
    }
}

} // namespace Tools
