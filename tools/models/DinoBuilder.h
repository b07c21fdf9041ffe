#pragma once
// Building blocks of the dinosaur models on top of Rig: the palette of a look, silhouette
// groups (outlines of all parts first, then their fills, so overlapping parts merge into one
// outlined shape), and parts that register their animation roles (legs, tail, neck, head,
// jaw, eyes, arms) for the shared animation generator.

#include "tools/models/Rig.h"

#include <string>
#include <vector>

namespace Tools {

struct Palette {
    glm::vec4 base, shade, light, line, belly, accent, accentShade, horn, iris, mouth;
    glm::vec4 glow{0.0f}; // special looks: eye glow and aura colour
};

// A species' plain palette from its hue; the special looks' palette (gold or violet body).
Palette PlainPalette(float hue, float sat, float val, float accentHue, float accentSat = 0.75f,
                     float accentVal = 0.95f);
Palette SpecialPalette(bool gold);

struct LegRole {
    std::string thigh, shin;
    int phase = 0; // 0 or 1: opposite halves of the walk cycle
    bool front = false;
};

struct Roles {
    std::vector<LegRole> legs;
    std::vector<std::string> tail, neck, arms, eyes;
    std::string head, jaw;
    float height = 1;  // top of the figure in the setup pose
    float backTop = 1; // top of the body blob (where it lands when it falls over)
    glm::vec2 bodyCentre{0.0f};
    bool special = false;
};

class DinoBuilder {
public:
    DinoBuilder(Rig& rig, const Palette& palette, float lineWidth, bool special);

    Rig& rig;
    Palette pal;
    float line;
    Roles roles;

    // --- silhouette groups ---
    void BeginGroup(const std::string& name);
    // A part of the open group: its outline joins the group's silhouette.
    void Part(const std::string& name, const std::string& bone, const Path& points, glm::vec4 fill,
              std::vector<int> skin = {});
    // A flat detail drawn right after its part's fill (shading, spots, highlights).
    void Detail(const std::string& part, const Path& points, glm::vec4 fill);
    void EndGroup();

    // A single outlined piece in its own slot.
    void Piece(const std::string& slot, const std::string& bone, const Path& points, glm::vec4 fill, float width = -1,
               glm::vec4 outline = glm::vec4(-1));
    // A stroked open line (mouth, brow, nostril).
    void Stroke(const std::string& slot, const std::string& bone, const Path& points, float width, glm::vec4 color);

    // --- parts with bones and roles ---
    // A leg of two bones (thigh from hip to knee, shin from knee to the toe) as a tapered tube,
    // with claws on the toe when `claws` > 0. Far legs use the shade tone.
    void Leg(const std::string& name, glm::vec2 hip, glm::vec2 knee, glm::vec2 ankle, glm::vec2 toe, glm::vec3 radii,
             bool far, int phase, bool front, int claws, bool inGroup = false);
    // A chain of bones along `points` (one per span) under `parent`; returns their indices.
    std::vector<int> Chain(const std::string& prefix, const std::string& parent, const Path& points);
    // Eye on `headBone`: white, pupil and shine that blink (eye bone scale) and turn into
    // crosses when it dies. Special looks glow.
    void Eye(const std::string& name, const std::string& headBone, glm::vec2 centre, float r, float pupil,
             glm::vec2 look = {0.3f, 0.0f}, bool angry = false);
    // Triangular teeth between a and b, pointing along `dir` (unit), on `bone`.
    void Teeth(const std::string& slot, const std::string& bone, glm::vec2 a, glm::vec2 b, int count, float size,
               glm::vec2 dir);
    void Claws(const std::string& slot, const std::string& bone, glm::vec2 at, int count, float size, glm::vec2 dir);
    void Horn(const std::string& slot, const std::string& bone, glm::vec2 base, glm::vec2 mid, glm::vec2 tip,
              float width);
    // Special looks: a crown on the head, a pulsing aura and sparkles behind the body.
    void Crown(const std::string& bone, glm::vec2 centre, float width, float tiltDeg = 0);
    void Aura(glm::vec2 centre, float rx, float ry);
    void GroundShadow(float halfWidth, float x = 0);

private:
    struct GroupPart {
        std::string name, bone;
        Path points;
        glm::vec4 fill;
        std::vector<int> skin;
        std::vector<std::pair<Path, glm::vec4>> details;
    };
    std::string group_;
    std::vector<GroupPart> parts_;
};

// Idle, Move, Die and Bite from the roles; Aura for special looks.
void AddAnimations(Rig& rig, const Roles& roles);

} // namespace Tools
