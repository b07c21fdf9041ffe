/*
 * Builds a dinosaur rig from a character id. BuildCharacter splits the id into a species and a
 * special flag, looks up colours and a drawing function, and runs that function on a DinoBuilder.
 * The drawing functions share one plan: Base first, then far limbs, a "main" group with tail, body
 * and head, then near limbs and face. Along the way they record bone names and measures in
 * d.roles, which AddAnimations and the final height read, so drawing has to come first. Model
 * space has y up, with the head towards +x and the tail towards -x.
 */
#include "tools/models/Bestiary.h"

#include "tools/models/DinoBuilder.h"

#include <cmath>
#include <functional>
#include <stdexcept>

namespace Tools {
namespace {

using V = glm::vec2;

// Species reads this table by id - 1, so the row order must follow the ids. The last number is the
// size factor that BuildCharacter hands out and multiplies into the height: apex gives 1.27 *
// 1.62, about 2.06. It does not rise steadily with the id; long-neck has 1.3.
const SpeciesInfo kSpecies[kSpeciesCount] = {
    {1, "hatchling", 0.95f},          {2, "beaked runner", 1.0f}, {3, "frilled lizard", 1.05f},
    {4, "duck-billed walker", 1.12f}, {5, "three-horned", 1.2f},  {6, "club-tail", 1.26f},
    {7, "plate-back", 1.32f},         {8, "sail-back", 1.4f},     {9, "crested raptor", 1.48f},
    {10, "long-neck", 1.3f},          {11, "apex", 1.62f},
};

// Root, the pose bone (falls over in Die, carries the legs) and the body (breathes and bobs).
void Base(DinoBuilder& d, V bodyCentre) {
    // The other helpers hang tail, neck and arms on "body", so a species calls this before them.
    // Pose and body share one pivot but are separate bones, which keeps the fall and the breathing
    // from overwriting each other.
    d.rig.Bone("root", "", {0, 0});
    d.rig.Bone("pose", "root", bodyCentre);
    d.rig.Bone("body", "pose", bodyCentre);
    d.roles.bodyCentre = bodyCentre;
}

// Shade under, highlight on top: the one shadow tone and one highlight of a blob.
void ShadeBlob(DinoBuilder& d, const std::string& part, const Path& outline, V centre, float shade = 0.32f,
               float light = 0.28f) {
    // Pass the same outline the part was made from, and a centre inside it, or the tones will not
    // follow the edge. The shade reaches 62 degrees to either side of almost straight down and the
    // light 38 degrees around almost straight up, so a gap of plain base colour is left on both
    // flanks.
    d.Detail(part, Band(outline, centre, {0.15f, -1}, 62, shade), d.pal.shade);
    d.Detail(part, Band(outline, centre, {-0.2f, 1}, 38, light), d.pal.light);
}

void Tail(DinoBuilder& d, const Path& pts, const std::vector<float>& radii) {
    // Points run from the body outwards with one radius for each, so the first radius sits inside
    // the body and the last one makes the tip.
    auto chain = d.Chain("tail", "body", pts);
    // Names count from 1, matching the "tail1" given to Part below. Add-ons use them too: ClubTail
    // and PlateBack fix pieces to "tail3" of their four-point tails, so a change in the number of
    // points means checking those names.
    for (size_t i = 0; i < chain.size(); ++i) d.roles.tail.push_back("tail" + std::to_string(i + 1));
    const Path tube = Tube(pts, radii, 6, 8);
    d.Part("tail", "tail1", tube, d.pal.base, chain);
    d.Detail("tail", TubeBand(pts, radii, -1, 0.3f, 6), d.pal.shade);
}

std::vector<int> Neck(DinoBuilder& d, const Path& pts, const std::vector<float>& radii) {
    // Has to run before a head that names a neck bone as its parent, such as "neck2" in Runner or
    // "neck4" in LongNeck.
    auto chain = d.Chain("neck", "body", pts);
    for (size_t i = 0; i < chain.size(); ++i) d.roles.neck.push_back("neck" + std::to_string(i + 1));
    // Tube and both bands use 6 points per span, so the strips follow exactly the same sampled
    // centre line and radii as the outline.
    const Path tube = Tube(pts, radii, 6, 8);
    d.Part("neck", "neck1", tube, d.pal.base, chain);
    // Necks run towards +x, so side -1 is the lower or throat edge and +1 the upper or nape edge.
    // The light strip is less than half as deep as the shade.
    d.Detail("neck", TubeBand(pts, radii, -1, 0.3f, 6), d.pal.shade);
    d.Detail("neck", TubeBand(pts, radii, 1, 0.14f, 6), d.pal.light);
    return chain;
}

void Arm(DinoBuilder& d, const std::string& name, V shoulder, V elbow, V hand, float r, bool far, int claws) {
    // One bone runs straight from shoulder to hand. The elbow only bends the drawn tube, so the
    // arm moves as a stiff whole.
    d.rig.Bone(name, "body", shoulder, hand);
    d.roles.arms.push_back(name);
    // The arm thins towards the hand: r = 0.045 gives 0.036 at the elbow and 0.0315 at the hand.
    const Path tube = Tube({shoulder, elbow, hand}, {r, r * 0.8f, r * 0.7f}, 5, 6);
    // The far arm is filled with the shade tone, which sets it apart from the body in front of it.
    d.Piece(name, name, tube, far ? d.pal.shade : d.pal.base);
    // Claws start half a hand radius beyond the hand, along the forearm. That direction is
    // normalised, so elbow and hand must differ when claws are asked for.
    if (claws > 0)
        d.Claws(name + "_claws", name, hand + glm::normalize(hand - elbow) * r * 0.5f, claws, r * 0.75f,
                glm::normalize(hand - elbow));
}

void Sparkle(DinoBuilder& d, V c, float rx, float ry) {
    // Plain characters get nothing, so species functions can call this without testing the flag
    // themselves.
    if (d.roles.special) d.Aura(c, rx, ry);
}

// Lighter round spots inside a part (all inside its outline by construction).
void Spots(DinoBuilder& d, const std::string& part, std::initializer_list<glm::vec3> spots, glm::vec4 color) {
    // x and y are the centre and z is the radius. Nothing here checks that a spot fits, so whoever
    // picks the numbers must keep it within the part.
    for (auto s : spots) d.Detail(part, Circle({s.x, s.y}, s.z, 20), color);
}

// ---------------------------------------------------------------------------------------------

void Hatchling(DinoBuilder& d) {
    auto& p = d.pal;
    // Bones, body ellipse and shading follow this point, but tail, limbs and face have their own
    // fixed coordinates. Moving the body means moving those as well; the other species work the
    // same way.
    const V bc(0.0f, 0.40f);
    Base(d, bc);
    d.GroundShadow(0.34f, -0.02f);
    Sparkle(d, {0.05f, 0.55f}, 0.55f, 0.55f);
    // The pivot lies at the base of the head, 0.2 below the head's centre at y 0.78, so the head
    // nods from the neck and does not spin about its middle.
    d.rig.Bone("head", "body", {0.10f, 0.58f});
    d.roles.head = "head";
    d.Leg("legBF", {-0.09f, 0.28f}, {-0.05f, 0.17f}, {-0.08f, 0.06f}, {0.02f, 0.045f}, {0.1f, 0.075f, 0.06f}, true, 1,
          false, 0);
    Arm(d, "armF", {0.02f, 0.47f}, {0.08f, 0.40f}, {0.13f, 0.38f}, 0.042f, true, 0);
    // Parts and their Details go between BeginGroup and EndGroup, while Pieces, Strokes and limbs
    // stay outside. The other species keep to this too.
    d.BeginGroup("main");
    Tail(d, {{-0.16f, 0.40f}, {-0.33f, 0.35f}, {-0.47f, 0.42f}}, {0.12f, 0.075f, 0.025f});
    // Kept in a variable because Part and ShadeBlob must get the same outline.
    const Path body = Ellipse(bc, 0.25f, 0.235f, 44);
    d.Part("body", "body", body, p.base);
    ShadeBlob(d, "body", body, bc);
    // Set forward and low of the body's centre, yet within its edge: it reaches about x 0.21,
    // where the body goes out to 0.25.
    d.Detail("body", Ellipse({0.09f, 0.36f}, 0.12f, 0.14f, 30, 10), p.belly);
    const V hc(0.16f, 0.78f);
    const Path head = Ellipse(hc, 0.255f, 0.235f, 44);
    d.Part("head", "head", head, p.base);
    ShadeBlob(d, "head", head, hc, 0.26f, 0.24f);
    Spots(d, "head", {{0.02f, 0.9f, 0.03f}, {-0.05f, 0.8f, 0.022f}}, p.light);
    d.EndGroup();
    d.Leg("legBN", {0.03f, 0.27f}, {0.08f, 0.16f}, {0.05f, 0.055f}, {0.15f, 0.045f}, {0.105f, 0.08f, 0.062f}, false, 0,
          false, 0);
    Arm(d, "armN", {0.12f, 0.47f}, {0.19f, 0.39f}, {0.25f, 0.37f}, 0.045f, false, 0);
    d.Eye("eye", "head", {0.25f, 0.81f}, 0.095f, 0.06f, {0.25f, -0.05f});
    // Alpha 0.7 lets the head colour shine through. Flat marks like this pass 0 where outlined
    // pieces pass a share of d.line.
    d.Piece("cheek", "head", Ellipse({0.21f, 0.675f}, 0.05f, 0.028f, 20), Hex(0xFF8FA3, 0.7f), 0);
    d.Stroke("mouth", "head", SmoothOpen({{0.29f, 0.665f}, {0.335f, 0.645f}, {0.385f, 0.67f}}, 4), d.line * 0.55f,
             p.line);
    d.Piece("nostril", "head", Circle({0.385f, 0.755f}, 0.012f, 10), p.line, 0);
    // Crown and eggshell take the same place on the head, so a character gets one or the other.
    if (d.roles.special) {
        d.Crown("head", {0.12f, 0.985f}, 0.2f, 8);
    } else {
        // The eggshell it hatched from, worn as a cap.
        Path shell = Arc({0.12f, 0.93f}, 0.17f, 0.12f, 180, 0, 16);
        // Runs from right to left along the broken rim, starting at the arc's right end (0.29,
        // 0.93) and finishing at its left end (-0.05, 0.93).
        Path zig = {{0.29f, 0.93f}, {0.24f, 0.88f}, {0.19f, 0.935f}, {0.13f, 0.875f},
                    {0.07f, 0.93f}, {0.01f, 0.88f}, {-0.05f, 0.93f}};
        // The arc goes from its left end over the top to its right end. Both ends also appear in
        // cap and zig, and keeping them would put doubled points in the outline.
        shell.erase(shell.begin());
        shell.pop_back();
        Path cap = {{-0.05f, 0.93f}};
        cap.insert(cap.end(), shell.begin(), shell.end());
        // The last zigzag point equals the cap's first, so it is left out. The outline then has 1
        // + 15 + 6 = 22 points.
        cap.insert(cap.end(), zig.begin(), zig.end() - 1);
        // Tilted about the arc's own centre, so the cap leans without sliding off the head.
        d.Piece("shell", "head", Rotate(cap, {0.12f, 0.93f}, 10), Hex(0xFFF8E8), d.line * 0.8f);
        d.Piece("shell_dot", "head", Circle({0.09f, 0.99f}, 0.022f, 12), Hex(0xB8E0A8), 0);
    }
    // Measured before the size factor: BuildCharacter turns 1.04 into 1.04 * 0.95 = 0.988.
    d.roles.height = 1.04f;
    // Follows the head ellipse, whose top is 0.78 + 0.235 = 1.015. In the other species this value
    // follows the body instead.
    d.roles.backTop = 1.02f; // the big head is the top: it lands on it
}

void Runner(DinoBuilder& d) {
    auto& p = d.pal;
    const V bc(0.0f, 0.56f);
    Base(d, bc);
    d.GroundShadow(0.36f, -0.03f);
    Sparkle(d, {0.0f, 0.6f}, 0.62f, 0.55f);
    d.Leg("legBF", {-0.06f, 0.52f}, {0.0f, 0.32f}, {-0.08f, 0.1f}, {0.02f, 0.035f}, {0.085f, 0.05f, 0.04f}, true, 1,
          false, 3);
    Arm(d, "armF", {0.16f, 0.55f}, {0.2f, 0.47f}, {0.26f, 0.45f}, 0.035f, true, 2);
    d.BeginGroup("main");
    Tail(d, {{-0.2f, 0.6f}, {-0.45f, 0.64f}, {-0.66f, 0.7f}, {-0.8f, 0.74f}}, {0.11f, 0.07f, 0.04f, 0.012f});
    // Turning about bc lifts the chest and drops the rump while bc stays the centre, so it still
    // suits ShadeBlob.
    const Path body = Rotate(Ellipse(bc, 0.27f, 0.165f, 44), bc, 8);
    d.Part("body", "body", body, p.base);
    ShadeBlob(d, "body", body, bc);
    // Comes before the head bone, which takes "neck2" as its parent and so moves with the bending
    // neck.
    auto neck = Neck(d, {{0.18f, 0.62f}, {0.27f, 0.74f}, {0.33f, 0.84f}}, {0.085f, 0.065f, 0.06f});
    d.rig.Bone("head", "neck2", {0.36f, 0.87f});
    d.roles.head = "head";
    // Only the shading uses this centre; the head turns about its bone at (0.36, 0.87).
    const V hc(0.39f, 0.89f);
    // Six control points at 6 per span give 36 outline points, and the curve passes through each
    // control point.
    const Path head = SmoothClosed(
        {{0.28f, 0.9f}, {0.34f, 0.98f}, {0.45f, 0.98f}, {0.52f, 0.91f}, {0.47f, 0.83f}, {0.34f, 0.82f}}, 6);
    d.Part("head", "head", head, p.base);
    ShadeBlob(d, "head", head, hc, 0.3f, 0.22f);
    d.EndGroup();
    // Beak in front of the head.
    d.Piece("beak", "head",
            SmoothClosed({{0.47f, 0.94f}, {0.6f, 0.9f}, {0.66f, 0.855f}, {0.55f, 0.84f}, {0.46f, 0.845f}}, 5),
            p.accent);
    d.Stroke("beak_line", "head", {{0.48f, 0.875f}, {0.6f, 0.865f}}, d.line * 0.45f, p.line);
    d.Leg("legBN", {0.04f, 0.52f}, {0.1f, 0.31f}, {0.02f, 0.1f}, {0.12f, 0.035f}, {0.09f, 0.052f, 0.042f}, false, 0,
          false, 3);
    Arm(d, "armN", {0.2f, 0.56f}, {0.25f, 0.47f}, {0.32f, 0.45f}, 0.037f, false, 2);
    // Crest feathers on the back of the head.
    for (int i = 0; i < 3; ++i) {
        // Gives 150, 132 and 114 degrees: the rearmost feather lies flattest and the foremost
        // stands steepest.
        const float a = 150.0f - 18.0f * static_cast<float>(i);
        const V b(0.32f + 0.025f * static_cast<float>(i), 0.96f);
        // 0.01745 turns degrees into radians.
        const V dir(std::cos(a * 0.01745f), std::sin(a * 0.01745f));
        // The tip is lowered by 0.01 so the feather droops, and the last radius of 0.004 brings it
        // almost to a point.
        d.Piece("crest" + std::to_string(i), "head",
                Tube({b, b + dir * 0.07f, b + dir * 0.13f + V(0, -0.01f)}, {0.025f, 0.018f, 0.004f}, 4, 5),
                i == 1 ? p.accent : p.accentShade, d.line * 0.6f);
    }
    d.Eye("eye", "head", {0.41f, 0.92f}, 0.058f, 0.036f, {0.3f, 0.0f});
    if (d.roles.special) d.Crown("head", {0.39f, 0.985f}, 0.14f, -6);
    d.roles.height = 1.02f;
    // 0.56 + 0.19 = 0.75, slightly above the tilted body's top at about 0.73. The neck and head
    // are not counted.
    d.roles.backTop = bc.y + 0.19f;
}

void Frilled(DinoBuilder& d) {
    auto& p = d.pal;
    const V bc(-0.02f, 0.3f);
    Base(d, bc);
    d.GroundShadow(0.5f, -0.05f);
    Sparkle(d, {0.0f, 0.4f}, 0.75f, 0.45f);
    // The number after the far/near flag is the same for diagonal legs: 0 for legBF and legFN, 1
    // for legFF and legBN. The other four-legged species pair their legs the same way, so change
    // both of a pair together.
    d.Leg("legBF", {-0.22f, 0.26f}, {-0.3f, 0.15f}, {-0.25f, 0.05f}, {-0.17f, 0.03f}, {0.075f, 0.055f, 0.045f}, true, 0,
          false, 3);
    d.Leg("legFF", {0.16f, 0.26f}, {0.1f, 0.15f}, {0.16f, 0.05f}, {0.24f, 0.03f}, {0.07f, 0.05f, 0.042f}, true, 1, true,
          3);
    // Made before the group because the frill, drawn next, already hangs on it.
    d.rig.Bone("head", "body", {0.3f, 0.36f});
    d.roles.head = "head";
    // The frill: a scalloped fan behind the head.
    const V fc(0.33f, 0.43f);
    // Nine tips and nine notches make 18 control points, and 3 points per span round them into
    // scallops between radius 0.2 and 0.25.
    Path frill = SmoothClosed(Star(fc, 0.25f, 0.2f, 9, 90), 3);
    d.Piece("frill", "head", frill, p.accent, d.line);
    d.Piece("frill_in", "head", Ellipse(fc, 0.16f, 0.16f, 36), p.accentShade, 0);
    for (int i = 0; i < 7; ++i) {
        // Angles go from 70 to 286 degrees in steps of 36, fanning up, back and down. The gap is
        // towards +x, where the head covers the frill.
        const float a = (70.0f + 36.0f * static_cast<float>(i)) * 0.01745f;
        // Ribs start at 0.06 and end at 0.2 from the centre, past the inner disc's 0.16 but no
        // further than the notches.
        d.Stroke("frill_rib" + std::to_string(i), "head",
                 {fc + V(std::cos(a), std::sin(a)) * 0.06f, fc + V(std::cos(a), std::sin(a)) * 0.2f}, d.line * 0.4f,
                 Mix(p.accentShade, p.line, 0.4f));
    }
    d.BeginGroup("main");
    Tail(d, {{-0.3f, 0.31f}, {-0.55f, 0.26f}, {-0.8f, 0.25f}, {-0.98f, 0.33f}}, {0.1f, 0.07f, 0.045f, 0.012f});
    const Path body = SmoothClosed(
        {{-0.36f, 0.3f}, {-0.25f, 0.43f}, {0.05f, 0.45f}, {0.27f, 0.4f}, {0.3f, 0.28f}, {0.1f, 0.19f}, {-0.22f, 0.19f}},
        6);
    d.Part("body", "body", body, p.base);
    ShadeBlob(d, "body", body, bc, 0.34f, 0.3f);
    const V hc(0.42f, 0.37f);
    const Path head = SmoothClosed(
        {{0.28f, 0.37f}, {0.35f, 0.46f}, {0.48f, 0.45f}, {0.58f, 0.37f}, {0.52f, 0.31f}, {0.34f, 0.29f}}, 6);
    d.Part("head", "head", head, p.base);
    ShadeBlob(d, "head", head, hc, 0.3f, 0.25f);
    // A Detail finds its part by name, so the body's spots can still be added after the head.
    Spots(d, "body", {{-0.12f, 0.38f, 0.028f}, {0.0f, 0.4f, 0.022f}, {0.12f, 0.37f, 0.025f}, {-0.22f, 0.35f, 0.02f}},
          p.light);
    d.EndGroup();
    d.Leg("legBN", {-0.16f, 0.25f}, {-0.24f, 0.14f}, {-0.19f, 0.05f}, {-0.1f, 0.03f}, {0.08f, 0.058f, 0.047f}, false, 1,
          false, 3);
    d.Leg("legFN", {0.2f, 0.25f}, {0.15f, 0.14f}, {0.21f, 0.05f}, {0.29f, 0.03f}, {0.072f, 0.052f, 0.044f}, false, 0,
          true, 3);
    d.Eye("eye", "head", {0.45f, 0.4f}, 0.048f, 0.03f, {0.3f, 0.0f});
    d.Stroke("mouth", "head", SmoothOpen({{0.5f, 0.335f}, {0.55f, 0.335f}, {0.575f, 0.355f}}, 4), d.line * 0.5f,
             p.line);
    if (d.roles.special) d.Crown("head", {0.41f, 0.47f}, 0.12f, -8);
    // The top of the frill: centre 0.43 plus outer radius 0.25.
    d.roles.height = 0.68f;
    // The highest body control point, well below the frill.
    d.roles.backTop = 0.45f;
}

void DuckBill(DinoBuilder& d) {
    auto& p = d.pal;
    const V bc(-0.02f, 0.55f);
    Base(d, bc);
    d.GroundShadow(0.46f, -0.05f);
    Sparkle(d, {0.0f, 0.62f}, 0.7f, 0.62f);
    d.Leg("legBF", {-0.1f, 0.46f}, {-0.02f, 0.26f}, {-0.1f, 0.08f}, {0.0f, 0.04f}, {0.13f, 0.08f, 0.058f}, true, 1,
          false, 0);
    d.Leg("legFF", {0.18f, 0.45f}, {0.2f, 0.25f}, {0.17f, 0.07f}, {0.24f, 0.04f}, {0.06f, 0.045f, 0.04f}, true, 0, true,
          0);
    d.BeginGroup("main");
    Tail(d, {{-0.28f, 0.6f}, {-0.55f, 0.62f}, {-0.78f, 0.6f}, {-0.92f, 0.62f}}, {0.15f, 0.095f, 0.05f, 0.015f});
    // A negative angle dips the chest and lifts the rump, the opposite of Runner's tilt.
    const Path body = Rotate(Ellipse(bc, 0.33f, 0.23f, 48), bc, -6);
    d.Part("body", "body", body, p.base);
    ShadeBlob(d, "body", body, bc);
    // The belly patch turns about its own centre, so its place stays fixed while its slope
    // changes.
    d.Detail("body", Rotate(Ellipse({0.1f, 0.46f}, 0.18f, 0.1f, 30), {0.1f, 0.46f}, -15), p.belly);
    Neck(d, {{0.22f, 0.66f}, {0.3f, 0.8f}, {0.34f, 0.92f}}, {0.13f, 0.1f, 0.09f});
    // Must follow the Neck call above, whose "neck2" carries the head.
    d.rig.Bone("head", "neck2", {0.36f, 0.94f});
    d.roles.head = "head";
    const Path head = SmoothClosed(
        {{0.27f, 0.97f}, {0.33f, 1.06f}, {0.45f, 1.06f}, {0.52f, 0.98f}, {0.47f, 0.89f}, {0.33f, 0.88f}}, 6);
    const V hc(0.4f, 0.97f);
    d.Part("head", "head", head, p.base);
    ShadeBlob(d, "head", head, hc, 0.28f, 0.22f);
    d.EndGroup();
    // The duck bill and the tube crest sweeping back.
    d.Piece(
        "bill", "head",
        SmoothClosed({{0.47f, 1.0f}, {0.6f, 0.99f}, {0.7f, 0.955f}, {0.68f, 0.91f}, {0.56f, 0.9f}, {0.47f, 0.91f}}, 5),
        p.light);
    d.Stroke("bill_line", "head", {{0.5f, 0.935f}, {0.67f, 0.935f}}, d.line * 0.45f, p.line);
    // The centre line sweeps back from the forehead and dips at the end. The radii shrink only
    // from 0.05 to 0.03, so the crest keeps a blunt, rounded end.
    d.Piece("crest", "head",
            Tube({{0.4f, 1.03f}, {0.28f, 1.14f}, {0.12f, 1.17f}, {0.02f, 1.14f}}, {0.05f, 0.045f, 0.038f, 0.03f}, 5, 6),
            p.accent);
    // Repeats the crest's points, radii and 5 points per span. A change to one of the two must be
    // made in the other, or the shade will leave the crest.
    d.Piece("crest_shade", "head",
            TubeBand({{0.4f, 1.03f}, {0.28f, 1.14f}, {0.12f, 1.17f}, {0.02f, 1.14f}}, {0.05f, 0.045f, 0.038f, 0.03f},
                     -1, 0.35f, 5),
            p.accentShade, 0);
    d.Leg("legBN", {0.0f, 0.45f}, {0.08f, 0.25f}, {0.0f, 0.08f}, {0.1f, 0.04f}, {0.14f, 0.085f, 0.06f}, false, 0, false,
          0);
    d.Leg("legFN", {0.24f, 0.44f}, {0.27f, 0.25f}, {0.24f, 0.07f}, {0.31f, 0.04f}, {0.062f, 0.047f, 0.042f}, false, 1,
          true, 0);
    d.Eye("eye", "head", {0.42f, 1.0f}, 0.058f, 0.036f, {0.3f, 0.0f});
    d.Piece("nostril", "head", Ellipse({0.63f, 0.975f}, 0.014f, 0.009f, 10), p.line, 0);
    if (d.roles.special) d.Crown("head", {0.37f, 1.07f}, 0.14f, -5);
    // Set by the crest, not the head: its highest control point 1.17 plus radius 0.038 is about
    // 1.21.
    d.roles.height = 1.2f;
    // 0.55 + 0.23 = 0.78, the body ellipse's top; its slight tilt hardly changes that.
    d.roles.backTop = bc.y + 0.23f;
}

void ThreeHorn(DinoBuilder& d) {
    auto& p = d.pal;
    const V bc(-0.05f, 0.47f);
    Base(d, bc);
    d.GroundShadow(0.55f, -0.02f);
    Sparkle(d, {0.02f, 0.55f}, 0.8f, 0.6f);
    d.Leg("legBF", {-0.25f, 0.4f}, {-0.22f, 0.22f}, {-0.25f, 0.06f}, {-0.17f, 0.04f}, {0.13f, 0.095f, 0.08f}, true, 0,
          false, 0);
    d.Leg("legFF", {0.16f, 0.38f}, {0.18f, 0.21f}, {0.15f, 0.06f}, {0.22f, 0.04f}, {0.11f, 0.085f, 0.075f}, true, 1,
          true, 0);
    // Frill, knobs, horns and beak hang on this bone, so it is made before the first of them.
    d.rig.Bone("head", "body", {0.27f, 0.5f});
    d.roles.head = "head";
    // Frill behind the head with a bright rim and knobs.
    const V fc(0.3f, 0.66f);
    Path frill =
        SmoothClosed({{0.1f, 0.5f}, {0.08f, 0.75f}, {0.2f, 0.93f}, {0.38f, 0.92f}, {0.46f, 0.75f}, {0.42f, 0.5f}}, 6);
    d.Piece("frill", "head", frill, p.accent, d.line);
    // A spread of 95 degrees to each side covers a little more than half the frill's edge, leaving
    // the part behind the head and chest without the strip.
    d.Piece("frill_in", "head", Band(frill, {0.32f, 0.58f}, {-0.3f, 1}, 95, 0.25f), p.accentShade, 0);
    for (int i = 0; i < 5; ++i) {
        // Four control points at 8 per span give 25 points, so t * 24 picks 0, 6, 12, 18 and 24,
        // both ends included. If the points or the 8 change, the 24 has to change with them, or
        // the index may run past the end.
        const float t = static_cast<float>(i) / 4.0f;
        const V k =
            SmoothOpen({{0.1f, 0.72f}, {0.18f, 0.88f}, {0.33f, 0.92f}, {0.44f, 0.78f}}, 8)[static_cast<size_t>(t * 24)];
        d.Piece("frill_knob" + std::to_string(i), "head", Circle(k, 0.022f, 12), p.horn, d.line * 0.35f);
    }
    d.BeginGroup("main");
    Tail(d, {{-0.38f, 0.5f}, {-0.58f, 0.45f}, {-0.74f, 0.38f}}, {0.13f, 0.07f, 0.015f});
    const Path body = SmoothClosed({{-0.45f, 0.45f},
                                    {-0.36f, 0.66f},
                                    {-0.08f, 0.74f},
                                    {0.2f, 0.66f},
                                    {0.3f, 0.46f},
                                    {0.16f, 0.28f},
                                    {-0.3f, 0.28f}},
                                   6);
    d.Part("body", "body", body, p.base);
    ShadeBlob(d, "body", body, bc, 0.32f, 0.26f);
    const Path head = SmoothClosed(
        {{0.22f, 0.56f}, {0.34f, 0.64f}, {0.52f, 0.6f}, {0.62f, 0.46f}, {0.58f, 0.36f}, {0.4f, 0.33f}, {0.26f, 0.4f}},
        6);
    d.Part("head", "head", head, p.base);
    // The head's shading centre is written in place here, near the middle of the seven control
    // points.
    ShadeBlob(d, "head", head, {0.42f, 0.48f}, 0.3f, 0.22f);
    d.EndGroup();
    d.Piece("beak", "head", SmoothClosed({{0.57f, 0.47f}, {0.66f, 0.44f}, {0.67f, 0.36f}, {0.59f, 0.36f}}, 4), p.line);
    // Both horns are added after the group and hang on "head", so they turn with it and lie over
    // its outline.
    d.Horn("horn_brow", "head", {0.4f, 0.6f}, {0.5f, 0.72f}, {0.66f, 0.8f}, 0.035f);
    d.Horn("horn_nose", "head", {0.56f, 0.53f}, {0.59f, 0.58f}, {0.6f, 0.65f}, 0.028f);
    d.Leg("legBN", {-0.18f, 0.38f}, {-0.15f, 0.21f}, {-0.18f, 0.06f}, {-0.1f, 0.04f}, {0.14f, 0.1f, 0.085f}, false, 1,
          false, 0);
    d.Leg("legFN", {0.1f, 0.36f}, {0.12f, 0.2f}, {0.09f, 0.06f}, {0.16f, 0.04f}, {0.12f, 0.09f, 0.08f}, false, 0, true,
          0);
    d.Eye("eye", "head", {0.45f, 0.53f}, 0.045f, 0.028f, {0.3f, 0.0f});
    d.Stroke("mouth", "head", SmoothOpen({{0.5f, 0.42f}, {0.55f, 0.41f}, {0.58f, 0.43f}}, 4), d.line * 0.5f, p.line);
    if (d.roles.special) d.Crown("head", {0.32f, 0.93f}, 0.14f, 10);
    // Just above the knobs, which reach 0.92 + 0.022 = 0.942 on the frill's highest control point.
    d.roles.height = 0.95f;
    // The body's highest control point; the frill is left out.
    d.roles.backTop = 0.74f;
}

void ClubTail(DinoBuilder& d) {
    auto& p = d.pal;
    const V bc(-0.02f, 0.38f);
    Base(d, bc);
    d.GroundShadow(0.6f, -0.08f);
    Sparkle(d, {-0.05f, 0.45f}, 0.85f, 0.5f);
    d.Leg("legBF", {-0.24f, 0.28f}, {-0.22f, 0.15f}, {-0.25f, 0.05f}, {-0.18f, 0.035f}, {0.1f, 0.08f, 0.07f}, true, 0,
          false, 0);
    d.Leg("legFF", {0.2f, 0.28f}, {0.21f, 0.15f}, {0.19f, 0.05f}, {0.26f, 0.035f}, {0.09f, 0.075f, 0.068f}, true, 1,
          true, 0);
    d.rig.Bone("head", "body", {0.36f, 0.36f});
    d.roles.head = "head";
    d.BeginGroup("main");
    // The last two radii are equal, so the tail stays thick where the club joins it.
    Tail(d, {{-0.38f, 0.38f}, {-0.6f, 0.33f}, {-0.8f, 0.3f}, {-0.9f, 0.3f}}, {0.11f, 0.065f, 0.05f, 0.05f});
    const Path body = SmoothClosed(
        {{-0.45f, 0.32f}, {-0.4f, 0.5f}, {-0.12f, 0.6f}, {0.2f, 0.56f}, {0.4f, 0.42f}, {0.35f, 0.24f}, {-0.32f, 0.22f}},
        6);
    d.Part("body", "body", body, p.base);
    // Just the lower shade is drawn. The upper edge gets no light strip here, and the domes are
    // set along it further down.
    d.Detail("body", Band(body, bc, {0.1f, -1}, 60, 0.34f), p.shade);
    const Path head = SmoothClosed(
        {{0.33f, 0.42f}, {0.43f, 0.47f}, {0.55f, 0.42f}, {0.57f, 0.32f}, {0.45f, 0.27f}, {0.34f, 0.3f}}, 6);
    d.Part("head", "head", head, p.base);
    ShadeBlob(d, "head", head, {0.45f, 0.37f}, 0.3f, 0.2f);
    d.EndGroup();
    // The club at the tail's end, and bony armour: domes along the back and spikes on the flank.
    d.Piece("club", "tail3", Ellipse({-0.92f, 0.31f}, 0.1f, 0.075f, 28), p.horn);
    // The ellipse is built again with the same numbers so the shade fits the club; move or resize
    // both together.
    d.Piece("club_shade", "tail3",
            Band(Ellipse({-0.92f, 0.31f}, 0.1f, 0.075f, 28), {-0.92f, 0.31f}, {0, -1}, 70, 0.45f),
            Mix(p.horn, p.line, 0.25f), 0);
    const Path rim = SmoothOpen({{-0.38f, 0.47f}, {-0.12f, 0.56f}, {0.18f, 0.52f}, {0.33f, 0.42f}}, 4);
    // The rim has 13 points and every second one gets a dome, which makes seven. Names take the
    // point index, so they run dome0, dome2 and so on up to dome12.
    for (size_t i = 0; i < rim.size(); i += 2) {
        // Lowered a little so the domes sit into the back and do not float on its edge.
        const V c = rim[i] + V(0, -0.025f);
        d.Piece("dome" + std::to_string(i), "body", Ellipse(c, 0.052f, 0.04f, 18), p.accent, d.line * 0.55f);
    }
    // Three control points at 3 per span give 7 points, hence boss0 to boss6, a second row below
    // the domes.
    const Path row = SmoothOpen({{-0.32f, 0.36f}, {-0.1f, 0.41f}, {0.15f, 0.38f}}, 3);
    for (size_t i = 0; i < row.size(); ++i)
        d.Piece("boss" + std::to_string(i), "body", Ellipse(row[i], 0.035f, 0.028f, 14), p.accentShade, d.line * 0.45f);
    for (int i = 0; i < 4; ++i) {
        // Places the spikes at x -0.34, -0.14, 0.06 and 0.26. Each is a triangle with its base at
        // y 0.3 and its tip hanging down to 0.205.
        const float x = -0.34f + 0.2f * static_cast<float>(i);
        d.Piece("spike" + std::to_string(i), "body", {{x - 0.04f, 0.3f}, {x + 0.035f, 0.3f}, {x - 0.02f, 0.205f}},
                p.horn, d.line * 0.5f);
    }
    d.Horn("horn_head", "head", {0.4f, 0.43f}, {0.38f, 0.48f}, {0.33f, 0.5f}, 0.028f);
    d.Leg("legBN", {-0.17f, 0.27f}, {-0.15f, 0.14f}, {-0.18f, 0.05f}, {-0.11f, 0.035f}, {0.11f, 0.085f, 0.075f}, false,
          1, false, 0);
    d.Leg("legFN", {0.25f, 0.27f}, {0.26f, 0.14f}, {0.24f, 0.05f}, {0.31f, 0.035f}, {0.1f, 0.08f, 0.07f}, false, 0,
          true, 0);
    d.Eye("eye", "head", {0.48f, 0.39f}, 0.036f, 0.023f, {0.3f, 0.0f});
    d.Stroke("mouth", "head", SmoothOpen({{0.5f, 0.31f}, {0.54f, 0.305f}, {0.565f, 0.32f}}, 4), d.line * 0.5f, p.line);
    if (d.roles.special) d.Crown("head", {0.45f, 0.49f}, 0.11f, -5);
    d.roles.height = 0.62f;
    // The body's highest control point. The domes stay below it, so they need no allowance.
    d.roles.backTop = 0.6f;
}

void PlateBack(DinoBuilder& d) {
    auto& p = d.pal;
    const V bc(-0.04f, 0.5f);
    Base(d, bc);
    d.GroundShadow(0.58f, -0.05f);
    Sparkle(d, {-0.02f, 0.6f}, 0.85f, 0.7f);
    d.Leg("legBF", {-0.24f, 0.44f}, {-0.2f, 0.24f}, {-0.25f, 0.06f}, {-0.17f, 0.04f}, {0.13f, 0.085f, 0.07f}, true, 0,
          false, 0);
    d.Leg("legFF", {0.2f, 0.36f}, {0.21f, 0.19f}, {0.19f, 0.05f}, {0.26f, 0.035f}, {0.08f, 0.065f, 0.06f}, true, 1,
          true, 0);
    // Plates: far row (darker) behind, near row after the body's outline group.
    const Path back = SmoothOpen({{-0.42f, 0.6f}, {-0.2f, 0.74f}, {0.05f, 0.74f}, {0.28f, 0.6f}}, 3);
    // The back line has 10 points, and the far row puts one plate on each of them.
    for (size_t i = 0; i < back.size(); ++i) {
        // 0 at the first plate and 1 at the last, which drives the height arch below.
        const float t = static_cast<float>(i) / static_cast<float>(back.size() - 1);
        // Plates grow from 0.13 at both ends to about 0.23 in the middle.
        const float hgt = 0.13f + 0.1f * std::sin(t * 3.14159f);
        // Shifted forward and down, which sets the far row apart from the near one.
        const V b = back[i] + V(0.03f, -0.03f);
        d.Piece("plateF" + std::to_string(i), "body",
                SmoothClosed({b + V(-0.06f, 0), b + V(-0.02f, hgt * 0.75f), b + V(0.02f, hgt), b + V(0.06f, 0.0f)}, 4),
                p.accentShade);
    }
    d.BeginGroup("main");
    Tail(d, {{-0.42f, 0.52f}, {-0.62f, 0.45f}, {-0.8f, 0.4f}, {-0.95f, 0.4f}}, {0.12f, 0.075f, 0.045f, 0.015f});
    const Path body = SmoothClosed({{-0.5f, 0.5f},
                                    {-0.35f, 0.72f},
                                    {-0.05f, 0.8f},
                                    {0.22f, 0.66f},
                                    {0.32f, 0.44f},
                                    {0.15f, 0.3f},
                                    {-0.35f, 0.33f}},
                                   6);
    d.Part("body", "body", body, p.base);
    ShadeBlob(d, "body", body, bc, 0.32f, 0.25f);
    // Unlike the other necks this one goes forward and down, from y 0.5 to 0.36, and so carries a
    // low head.
    Neck(d, {{0.24f, 0.5f}, {0.36f, 0.42f}, {0.44f, 0.36f}}, {0.1f, 0.07f, 0.06f});
    d.rig.Bone("head", "neck2", {0.45f, 0.36f});
    d.roles.head = "head";
    const Path head = SmoothClosed(
        {{0.4f, 0.38f}, {0.47f, 0.44f}, {0.58f, 0.41f}, {0.62f, 0.33f}, {0.52f, 0.29f}, {0.41f, 0.31f}}, 6);
    d.Part("head", "head", head, p.base);
    ShadeBlob(d, "head", head, {0.51f, 0.36f}, 0.3f, 0.2f);
    d.EndGroup();
    // The near row stands halfway between neighbouring back points, so it has 9 plates and the far
    // row shows through its gaps.
    for (size_t i = 0; i + 1 < back.size(); ++i) {
        // The half step keeps t in line with those midpoints: it runs from 0.056 to 0.944 and is
        // exactly 0.5 for the fifth plate.
        const float t = (static_cast<float>(i) + 0.5f) / static_cast<float>(back.size() - 1);
        // Taller than the far row: about 0.18 at the ends and 0.28 in the middle.
        const float hgt = 0.16f + 0.12f * std::sin(t * 3.14159f);
        // Sunk by 0.045 so that the foot of the plate overlaps the body and leaves no gap.
        const V b = (back[i] + back[i + 1]) * 0.5f + V(0.0f, -0.045f);
        const Path plate =
            SmoothClosed({b + V(-0.075f, 0), b + V(-0.03f, hgt * 0.8f), b + V(0.02f, hgt), b + V(0.075f, 0.0f)}, 4);
        d.Piece("plateN" + std::to_string(i), "body", plate, p.accent);
        // Shades the front edge, facing +x and a little down, as seen from a point about a third
        // of the way up the plate. The "_s" suffix keeps the name apart from the plate's own.
        d.Piece("plateN" + std::to_string(i) + "_s", "body", Band(plate, b + V(0, hgt * 0.35f), {1, -0.3f}, 55, 0.4f),
                p.accentShade, 0);
    }
    // Tail spikes.
    d.Horn("spike0", "tail3", {-0.8f, 0.43f}, {-0.83f, 0.5f}, {-0.88f, 0.57f}, 0.022f);
    d.Horn("spike1", "tail3", {-0.88f, 0.42f}, {-0.93f, 0.48f}, {-1.0f, 0.53f}, 0.02f);
    d.Leg("legBN", {-0.17f, 0.42f}, {-0.13f, 0.23f}, {-0.18f, 0.06f}, {-0.1f, 0.04f}, {0.14f, 0.09f, 0.075f}, false, 1,
          false, 0);
    d.Leg("legFN", {0.25f, 0.35f}, {0.26f, 0.18f}, {0.24f, 0.05f}, {0.31f, 0.035f}, {0.085f, 0.07f, 0.063f}, false, 0,
          true, 0);
    d.Eye("eye", "head", {0.53f, 0.37f}, 0.03f, 0.02f, {0.3f, 0.0f});
    d.Stroke("mouth", "head", SmoothOpen({{0.55f, 0.315f}, {0.585f, 0.31f}, {0.61f, 0.325f}}, 4), d.line * 0.45f,
             p.line);
    if (d.roles.special) d.Crown("head", {0.5f, 0.46f}, 0.1f, -5);
    // Covers the tallest near plate, whose tip is near 0.99: about 0.755 on the back line, less
    // 0.045, plus 0.28.
    d.roles.height = 1.0f;
    // The top of the body itself; the plates rise above this.
    d.roles.backTop = 0.8f;
}

void SailBack(DinoBuilder& d) {
    auto& p = d.pal;
    const V bc(-0.02f, 0.64f);
    Base(d, bc);
    d.GroundShadow(0.5f, -0.08f);
    Sparkle(d, {0.0f, 0.75f}, 0.85f, 0.72f);
    d.Leg("legBF", {-0.1f, 0.56f}, {-0.02f, 0.32f}, {-0.1f, 0.09f}, {0.01f, 0.04f}, {0.13f, 0.07f, 0.05f}, true, 1,
          false, 3);
    Arm(d, "armF", {0.18f, 0.6f}, {0.24f, 0.5f}, {0.31f, 0.48f}, 0.045f, true, 3);
    // The sail: a rippled fan over the back with rib lines.
    Path sail = SmoothClosed(
        {{-0.3f, 0.72f}, {-0.3f, 0.95f}, {-0.18f, 1.16f}, {0.0f, 1.22f}, {0.14f, 1.12f}, {0.22f, 0.9f}, {0.2f, 0.72f}},
        6);
    d.Piece("sail", "body", sail, p.accent);
    // The centre sits low in the sail, so a spread of 80 degrees around straight up takes in the
    // rim, and depth 0.2 keeps the strip narrow.
    d.Piece("sail_shade", "body", Band(sail, {-0.04f, 0.78f}, {0, 1}, 80, 0.2f), p.accentShade, 0);
    for (int i = 0; i < 6; ++i) {
        // Ribs stand 0.085 apart, from x -0.24 to 0.185.
        const float x = -0.24f + 0.085f * static_cast<float>(i);
        // Follows the sail's arch: about 1.03 for the first rib, 1.2 for the third and 1.0 for the
        // last. The stroke ends 0.04 lower, which keeps it under the rim.
        const float top = 0.95f + 0.25f * std::sin((static_cast<float>(i) + 0.6f) / 6.0f * 3.14159f);
        d.Stroke("sail_rib" + std::to_string(i), "body", {{x + 0.01f, 0.76f}, {x - 0.02f, top - 0.04f}}, d.line * 0.45f,
                 Mix(p.accentShade, p.line, 0.35f));
    }
    // Upper teeth sit behind the head and poke out below the snout.
    d.rig.Bone("head", "body", {0.3f, 0.78f});
    d.roles.head = "head";
    // A child of the head, so the jaw follows each nod and can still open by itself.
    d.rig.Bone("jaw", "head", {0.36f, 0.78f});
    d.roles.jaw = "jaw";
    // Added before the jaw and head parts, which then cover its edges; the dark inside shows just
    // in the gap between them.
    d.Piece("mouth_in", "head", SmoothClosed({{0.38f, 0.8f}, {0.72f, 0.81f}, {0.6f, 0.73f}, {0.4f, 0.74f}}, 4), p.mouth,
            0);
    d.BeginGroup("main");
    Tail(d, {{-0.26f, 0.66f}, {-0.52f, 0.62f}, {-0.76f, 0.55f}, {-0.95f, 0.52f}}, {0.14f, 0.09f, 0.05f, 0.014f});
    const Path body = Rotate(Ellipse(bc, 0.32f, 0.2f, 48), bc, 6);
    d.Part("body", "body", body, p.base);
    ShadeBlob(d, "body", body, bc);
    // The jaw is turned about the same point as its bone, (0.36, 0.78). The -5 degrees lower its
    // front, so the mouth is slightly open at rest.
    d.Part("jaw", "jaw",
           Rotate(SmoothClosed(
                      {{0.36f, 0.8f}, {0.58f, 0.8f}, {0.72f, 0.79f}, {0.7f, 0.755f}, {0.5f, 0.74f}, {0.38f, 0.74f}}, 5),
                  {0.36f, 0.78f}, -5),
           p.base);
    const Path head = SmoothClosed({{0.27f, 0.82f},
                                    {0.35f, 0.92f},
                                    {0.5f, 0.9f},
                                    {0.68f, 0.86f},
                                    {0.78f, 0.83f},
                                    {0.76f, 0.8f},
                                    {0.5f, 0.8f},
                                    {0.34f, 0.76f}},
                                   6);
    d.Part("head", "head", head, p.base);
    // The head gets a light strip but no shade, as its lower edge is the mouth line.
    d.Detail("head", Band(head, {0.45f, 0.83f}, {-0.2f, 1}, 40, 0.3f), p.light);
    d.EndGroup();
    // Upper teeth are fixed to the head and point down, lower ones to the jaw and point up, so the
    // rows part when the jaw opens.
    d.Teeth("teeth_up", "head", {0.48f, 0.805f}, {0.74f, 0.81f}, 7, 0.04f, {0, -1});
    d.Teeth("teeth_lo", "jaw", {0.46f, 0.765f}, {0.7f, 0.75f}, 6, 0.035f, {0, 1});
    d.Leg("legBN", {0.0f, 0.55f}, {0.08f, 0.31f}, {0.0f, 0.09f}, {0.12f, 0.04f}, {0.14f, 0.075f, 0.052f}, false, 0,
          false, 3);
    Arm(d, "armN", {0.22f, 0.6f}, {0.28f, 0.5f}, {0.36f, 0.48f}, 0.048f, false, 3);
    d.Eye("eye", "head", {0.4f, 0.87f}, 0.038f, 0.024f, {0.3f, 0.0f}, true);
    d.Piece("nostril", "head", Ellipse({0.72f, 0.84f}, 0.013f, 0.008f, 10), p.line, 0);
    if (d.roles.special) d.Crown("head", {0.4f, 0.935f}, 0.12f, -8);
    // Equal to the sail's highest control point.
    d.roles.height = 1.22f;
    // 0.64 + 0.2 = 0.84, the body's top without the sail.
    d.roles.backTop = bc.y + 0.2f;
}

void Raptor(DinoBuilder& d) {
    auto& p = d.pal;
    const V bc(-0.02f, 0.6f);
    Base(d, bc);
    d.GroundShadow(0.46f, -0.06f);
    Sparkle(d, {0.0f, 0.65f}, 0.75f, 0.62f);
    d.Leg("legBF", {-0.08f, 0.54f}, {0.0f, 0.33f}, {-0.09f, 0.11f}, {0.02f, 0.04f}, {0.11f, 0.06f, 0.04f}, true, 1,
          false, 2);
    Arm(d, "armF", {0.16f, 0.6f}, {0.22f, 0.5f}, {0.3f, 0.47f}, 0.04f, true, 3);
    // The head hangs on "body", although this species has a neck as well. Bending the neck bones
    // therefore does not carry the head along, and a pose has to move both.
    d.rig.Bone("head", "body", {0.3f, 0.8f});
    d.roles.head = "head";
    d.rig.Bone("jaw", "head", {0.36f, 0.84f});
    d.roles.jaw = "jaw";
    // Crest feathers on the head.
    for (int i = 0; i < 4; ++i) {
        // Angles fall from 165 to 123 degrees, so the rearmost feather lies nearly flat and the
        // next ones rise.
        const float a = (165.0f - 14.0f * static_cast<float>(i)) * 0.01745f;
        const V b(0.36f + 0.03f * static_cast<float>(i), 0.95f - 0.01f * static_cast<float>(i));
        const V dir(std::cos(a), std::sin(a));
        // Lengths are 0.2, 0.17, 0.14 and 0.11 from back to front.
        const float len = 0.2f - 0.03f * static_cast<float>(i);
        // The middle point is raised by 0.02, which bows the feather upwards, and the end radius
        // of 0.005 sharpens it.
        d.Piece("crest" + std::to_string(i), "head",
                Tube({b, b + dir * len * 0.5f + V(0, 0.02f), b + dir * len}, {0.035f, 0.025f, 0.005f}, 4, 5),
                i % 2 == 0 ? p.accent : p.accentShade, d.line * 0.7f);
    }
    d.Piece("mouth_in", "head", SmoothClosed({{0.38f, 0.86f}, {0.65f, 0.865f}, {0.55f, 0.8f}, {0.4f, 0.8f}}, 4),
            p.mouth, 0);
    d.BeginGroup("main");
    Tail(d, {{-0.22f, 0.63f}, {-0.48f, 0.66f}, {-0.72f, 0.69f}, {-0.9f, 0.7f}}, {0.11f, 0.06f, 0.035f, 0.012f});
    // Tilted by 14 degrees, which lifts the chest towards the neck's first point at (0.16, 0.66).
    const Path body = Rotate(Ellipse(bc, 0.28f, 0.16f, 44), bc, 14);
    d.Part("body", "body", body, p.base);
    ShadeBlob(d, "body", body, bc);
    Neck(d, {{0.16f, 0.66f}, {0.26f, 0.76f}, {0.3f, 0.84f}}, {0.09f, 0.07f, 0.065f});
    // As in SailBack, the jaw outline is turned about its bone's pivot, here by -7 degrees for a
    // wider gap.
    d.Part(
        "jaw", "jaw",
        Rotate(
            SmoothClosed(
                {{0.36f, 0.86f}, {0.55f, 0.855f}, {0.64f, 0.845f}, {0.62f, 0.815f}, {0.45f, 0.8f}, {0.37f, 0.81f}}, 5),
            {0.36f, 0.84f}, -7),
        p.base);
    const Path head = SmoothClosed(
        {{0.28f, 0.88f}, {0.36f, 0.97f}, {0.5f, 0.95f}, {0.64f, 0.9f}, {0.68f, 0.87f}, {0.5f, 0.86f}, {0.34f, 0.82f}},
        6);
    d.Part("head", "head", head, p.base);
    d.Detail("head", Band(head, {0.45f, 0.88f}, {-0.1f, 1}, 40, 0.32f), p.light);
    // Stripes across the back.
    for (int i = 0; i < 3; ++i) {
        // Each stripe sits 0.1 further forward and 0.02 higher than the one before, a slope of
        // about 11 degrees that roughly follows the tilted body. Using c as centre and pivot turns
        // a stripe on the spot.
        const V c = bc + V(-0.12f + 0.1f * static_cast<float>(i), 0.1f + 0.02f * static_cast<float>(i));
        d.Detail("body", Rotate(Ellipse(c, 0.022f, 0.06f, 16), c, -20), p.shade);
    }
    d.EndGroup();
    d.Teeth("teeth_up", "head", {0.47f, 0.865f}, {0.66f, 0.865f}, 6, 0.032f, {0, -1});
    d.Teeth("teeth_lo", "jaw", {0.45f, 0.82f}, {0.62f, 0.805f}, 5, 0.028f, {0, 1});
    // Sickle claw and tail feather tuft.
    d.Leg("legBN", {0.02f, 0.54f}, {0.1f, 0.33f}, {0.0f, 0.11f}, {0.12f, 0.04f}, {0.12f, 0.065f, 0.042f}, false, 0,
          false, 2);
    // Fixed to "legBN_shin", a bone this function does not make itself, so it has to come after
    // the Leg call for legBN.
    d.Piece("sickle", "legBN_shin", SmoothClosed({{0.03f, 0.09f}, {0.06f, 0.16f}, {0.1f, 0.15f}, {0.07f, 0.1f}}, 3),
            p.horn, d.line * 0.5f);
    Arm(d, "armN", {0.2f, 0.6f}, {0.27f, 0.5f}, {0.35f, 0.47f}, 0.042f, false, 3);
    // Hangs on the bone made by the Arm call just above, and so swings with the near arm.
    d.Piece("arm_feathers", "armN", SmoothClosed({{0.2f, 0.58f}, {0.26f, 0.46f}, {0.2f, 0.4f}, {0.15f, 0.5f}}, 4),
            p.accent, d.line * 0.6f);
    d.Eye("eye", "head", {0.42f, 0.91f}, 0.04f, 0.025f, {0.35f, 0.0f}, true);
    d.Piece("nostril", "head", Ellipse({0.62f, 0.9f}, 0.012f, 0.008f, 10), p.line, 0);
    if (d.roles.special) d.Crown("head", {0.43f, 0.975f}, 0.12f, -10);
    d.roles.height = 1.12f;
    // 0.6 + 0.2 = 0.8, the upper edge of the body; neck and crest are ignored.
    d.roles.backTop = bc.y + 0.2f;
}

void LongNeck(DinoBuilder& d) {
    auto& p = d.pal;
    const V bc(-0.08f, 0.72f);
    Base(d, bc);
    d.GroundShadow(0.62f, -0.06f);
    Sparkle(d, {0.0f, 0.95f}, 0.85f, 0.95f);
    d.Leg("legBF", {-0.3f, 0.62f}, {-0.28f, 0.36f}, {-0.3f, 0.07f}, {-0.22f, 0.045f}, {0.15f, 0.11f, 0.1f}, true, 0,
          false, 0);
    d.Leg("legFF", {0.12f, 0.66f}, {0.14f, 0.38f}, {0.12f, 0.07f}, {0.2f, 0.045f}, {0.13f, 0.1f, 0.095f}, true, 1, true,
          0);
    d.BeginGroup("main");
    // The longest tail of the species here, reaching x -1.15.
    Tail(d, {{-0.45f, 0.76f}, {-0.72f, 0.7f}, {-0.96f, 0.6f}, {-1.15f, 0.56f}}, {0.14f, 0.08f, 0.04f, 0.012f});
    const Path body = SmoothClosed({{-0.55f, 0.72f},
                                    {-0.42f, 0.95f},
                                    {-0.1f, 1.02f},
                                    {0.18f, 0.95f},
                                    {0.28f, 0.74f},
                                    {0.12f, 0.52f},
                                    {-0.4f, 0.52f}},
                                   6);
    d.Part("body", "body", body, p.base);
    ShadeBlob(d, "body", body, bc, 0.3f, 0.22f);
    Spots(d, "body", {{-0.28f, 0.88f, 0.04f}, {-0.12f, 0.92f, 0.03f}, {0.02f, 0.86f, 0.035f}, {-0.2f, 0.78f, 0.025f}},
          p.light);
    // Five points with five radii, from 0.15 at the chest to 0.07 under the head; both lists must
    // stay the same length.
    Neck(d, {{0.12f, 0.86f}, {0.27f, 1.12f}, {0.38f, 1.4f}, {0.44f, 1.64f}, {0.46f, 1.74f}},
         {0.15f, 0.1f, 0.085f, 0.075f, 0.07f});
    // The pivot is the neck's last point, and "neck4" belongs to this five-point neck. Adding or
    // removing a neck point means changing the name as well.
    d.rig.Bone("head", "neck4", {0.46f, 1.74f});
    d.roles.head = "head";
    const Path head = SmoothClosed(
        {{0.38f, 1.76f}, {0.44f, 1.86f}, {0.56f, 1.85f}, {0.66f, 1.77f}, {0.62f, 1.7f}, {0.44f, 1.69f}}, 6);
    d.Part("head", "head", head, p.base);
    ShadeBlob(d, "head", head, {0.52f, 1.77f}, 0.3f, 0.22f);
    d.EndGroup();
    d.Leg("legBN", {-0.22f, 0.6f}, {-0.2f, 0.35f}, {-0.22f, 0.07f}, {-0.14f, 0.045f}, {0.16f, 0.12f, 0.105f}, false, 1,
          false, 0);
    d.Leg("legFN", {0.18f, 0.64f}, {0.2f, 0.37f}, {0.18f, 0.07f}, {0.26f, 0.045f}, {0.14f, 0.105f, 0.1f}, false, 0,
          true, 0);
    d.Eye("eye", "head", {0.52f, 1.79f}, 0.035f, 0.022f, {0.3f, 0.0f});
    d.Stroke("mouth", "head", SmoothOpen({{0.57f, 1.72f}, {0.61f, 1.715f}, {0.645f, 1.735f}}, 4), d.line * 0.45f,
             p.line);
    d.Piece("nostril", "head", Ellipse({0.6f, 1.83f}, 0.013f, 0.009f, 10), p.line, 0);
    if (d.roles.special) d.Crown("head", {0.49f, 1.87f}, 0.11f, -6);
    // Makes this the tallest species once scaled: 1.9 * 1.3 = 2.47.
    d.roles.height = 1.9f;
    // The top of the body, almost 0.9 below the full height, because neck and head do not count.
    d.roles.backTop = 1.02f;
}

void Apex(DinoBuilder& d) {
    auto& p = d.pal;
    const V bc(-0.06f, 0.74f);
    Base(d, bc);
    d.GroundShadow(0.55f, -0.08f);
    Sparkle(d, {0.0f, 0.8f}, 0.85f, 0.78f);
    d.Leg("legBF", {-0.14f, 0.66f}, {-0.04f, 0.38f}, {-0.14f, 0.1f}, {0.0f, 0.045f}, {0.17f, 0.09f, 0.06f}, true, 1,
          false, 3);
    Arm(d, "armF", {0.14f, 0.66f}, {0.2f, 0.6f}, {0.25f, 0.58f}, 0.032f, true, 2);
    d.rig.Bone("head", "body", {0.22f, 0.98f});
    d.roles.head = "head";
    d.rig.Bone("jaw", "head", {0.3f, 0.9f});
    d.roles.jaw = "jaw";
    d.Piece("mouth_in", "head", SmoothClosed({{0.3f, 0.95f}, {0.82f, 0.97f}, {0.74f, 0.82f}, {0.36f, 0.8f}}, 4),
            p.mouth, 0);
    // Fixed to the jaw while the mouth's inside stays on the head, so the tongue drops with the
    // jaw. It comes after "mouth_in" to lie over it, and before the jaw part, which covers its
    // lower edge.
    d.Piece("tongue", "jaw", SmoothClosed({{0.36f, 0.84f}, {0.5f, 0.865f}, {0.62f, 0.85f}, {0.5f, 0.82f}}, 4),
            Hex(0xD9485F), 0);
    d.BeginGroup("main");
    Tail(d, {{-0.34f, 0.8f}, {-0.62f, 0.82f}, {-0.88f, 0.78f}, {-1.06f, 0.76f}}, {0.17f, 0.11f, 0.06f, 0.015f});
    const Path body = Rotate(Ellipse(bc, 0.36f, 0.25f, 48), bc, 14);
    d.Part("body", "body", body, p.base);
    ShadeBlob(d, "body", body, bc);
    d.Detail("body", Rotate(Ellipse({0.1f, 0.66f}, 0.17f, 0.11f, 30), {0.1f, 0.66f}, 30), p.belly);
    // Not turned like the jaws of SailBack and Raptor; the control points themselves already leave
    // the mouth open.
    d.Part(
        "jaw", "jaw",
        SmoothClosed({{0.26f, 0.9f}, {0.5f, 0.86f}, {0.74f, 0.84f}, {0.77f, 0.8f}, {0.55f, 0.73f}, {0.33f, 0.75f}}, 5),
        p.base);
    const Path head = SmoothClosed({{0.16f, 1.02f},
                                    {0.24f, 1.17f},
                                    {0.46f, 1.2f},
                                    {0.72f, 1.12f},
                                    {0.85f, 1.03f},
                                    {0.83f, 0.96f},
                                    {0.5f, 0.955f},
                                    {0.28f, 0.9f}},
                                   6);
    d.Part("head", "head", head, p.base);
    d.Detail("head", Band(head, {0.46f, 1.0f}, {-0.15f, 1}, 42, 0.3f), p.light);
    for (int i = 0; i < 4; ++i) {
        // Four stripes climb towards the shoulder, from (-0.26, 0.88) to (0.07, 0.985).
        const V c = bc + V(-0.2f + 0.11f * static_cast<float>(i), 0.14f + 0.035f * static_cast<float>(i));
        d.Detail("body", Rotate(Ellipse(c, 0.025f, 0.075f, 16), c, -25), p.shade);
    }
    d.EndGroup();
    // The rows follow the lower edge of the head and the upper edge of the jaw. If either outline
    // is reshaped, these end points need to move too.
    d.Teeth("teeth_up", "head", {0.4f, 0.958f}, {0.82f, 0.962f}, 8, 0.065f, {0, -1});
    d.Teeth("teeth_lo", "jaw", {0.42f, 0.858f}, {0.74f, 0.842f}, 7, 0.055f, {0, 1});
    d.Leg("legBN", {-0.04f, 0.65f}, {0.06f, 0.37f}, {-0.04f, 0.1f}, {0.1f, 0.045f}, {0.19f, 0.1f, 0.065f}, false, 0,
          false, 3);
    Arm(d, "armN", {0.2f, 0.66f}, {0.26f, 0.6f}, {0.31f, 0.58f}, 0.034f, false, 2);
    d.Eye("eye", "head", {0.42f, 1.08f}, 0.045f, 0.028f, {0.35f, 0.0f}, true);
    d.Piece("nostril", "head", Ellipse({0.77f, 1.06f}, 0.016f, 0.01f, 10), p.line, 0);
    // Brow ridge over the eye.
    d.Piece("ridge", "head", SmoothClosed({{0.32f, 1.14f}, {0.44f, 1.2f}, {0.55f, 1.15f}, {0.44f, 1.13f}}, 3), p.shade,
            d.line * 0.6f);
    if (d.roles.special) d.Crown("head", {0.36f, 1.2f}, 0.15f, -8);
    d.roles.height = 1.27f;
    // 0.74 + 0.26 = 1.0. Tilting the long ellipse raises its top from 0.25 to about 0.26 above the
    // centre.
    d.roles.backTop = bc.y + 0.26f;
}

// One row of the table in LookOf: the plain colours, the choice of special palette, and the
// drawing function. Rows are filled by position, so the order of the fields matters.
struct Look {
    // Hues are in degrees, the other colour values between 0 and 1.
    float hue, sat, val, accentHue;
    float accentSat, accentVal;
    // Used for special characters alone; in the table it is true for odd ids and false for even
    // ones.
    bool specialGold;
    std::function<void(DinoBuilder&)> build;
};

const Look& LookOf(int id) {
    // Rows must keep the id order of kSpecies, as both tables are read with id - 1. A row out of
    // place would give a species another one's shape and colours. The table is built once, on the
    // first call.
    static const Look looks[kSpeciesCount] = {
        {98, 0.62f, 0.84f, 40, 0.5f, 1.0f, true, Hatchling},  {26, 0.78f, 0.96f, 48, 0.85f, 1.0f, false, Runner},
        {172, 0.68f, 0.74f, 330, 0.7f, 0.95f, true, Frilled}, {48, 0.72f, 0.96f, 8, 0.75f, 0.92f, false, DuckBill},
        {214, 0.62f, 0.86f, 36, 0.8f, 1.0f, true, ThreeHorn}, {16, 0.58f, 0.72f, 40, 0.45f, 0.9f, false, ClubTail},
        {128, 0.55f, 0.7f, 18, 0.8f, 0.95f, true, PlateBack}, {356, 0.72f, 0.82f, 42, 0.85f, 1.0f, false, SailBack},
        {192, 0.72f, 0.84f, 28, 0.9f, 1.0f, true, Raptor},    {34, 0.5f, 0.88f, 96, 0.5f, 0.78f, false, LongNeck},
        {232, 0.3f, 0.5f, 354, 0.75f, 0.85f, true, Apex},
    };
    return looks[id - 1];
}

} // namespace

const SpeciesInfo& Species(int id) {
    // Ids start at 1: 0 is refused, and 1 reads the first row.
    if (id < 1 || id > kSpeciesCount) throw std::runtime_error("no species " + std::to_string(id));
    return kSpecies[id - 1];
}

Rig BuildCharacter(int characterId, float& size, float& height) {
    // The last three digits choose the species and the thousands the variant: 2005 is the special
    // form of species 5, while 5 and 1005 are both plain.
    const int species = characterId % 1000;
    const bool special = characterId / 1000 == 2;
    const Look& look = LookOf(species);
    Palette pal = PlainPalette(look.hue, look.sat, look.val, look.accentHue, look.accentSat, look.accentVal);
    // Replaces the whole palette, so a special character takes nothing from its row's hues.
    if (special) pal = SpecialPalette(look.specialGold);
    Rig rig;
    DinoBuilder d(rig, pal, 0.042f, special);
    // Fills rig with bones and shapes and d.roles with names and measures. AddAnimations gets
    // those roles next, so swapping the two calls would hand it empty ones.
    look.build(d);
    AddAnimations(rig, d.roles);
    // The factor is handed to the caller and not applied to the rig, which stays in the units used
    // above. Height, in contrast, is returned already scaled.
    size = Species(species).size;
    height = d.roles.height * size;
    return rig;
}

} // namespace Tools
