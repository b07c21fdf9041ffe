#pragma once
// Authoring side of the skeleton format: bones, slots and shapes are placed in model space
// (setup pose, y up, feet at y = 0) and exported as skeleton JSON, with each shape converted
// into its slot bone's space and skinned shapes weighted along their bone chains.

#include "tools/kit/Shapes.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace Tools {

struct RigBone {
    std::string name;
    int parent = -1;
    glm::vec2 pos{0.0f}; // model space
    glm::vec2 tip{0.0f}; // end of the bone, for skin weights
};

struct RigShape {
    std::string name;
    Path points; // model space
    glm::vec4 fill{1.0f};
    glm::vec4 outline{0, 0, 0, 0};
    float width = 0;
    bool closed = true;
    std::vector<int> skin; // bone chain weighting the vertices; empty: rigid on the slot bone
};

struct RigSlot {
    std::string name;
    int bone = 0;
    std::string initial; // attachment shown in the setup pose; "" for none
    std::vector<RigShape> shapes;
};

struct RigKey {
    float time;
    float v[4];
    std::string curve = "linear";
    std::string name; // attachment switches
    bool none = false;
};

struct RigTimeline {
    std::string kind; // rotate, translate, scale, color, attachment, model
    std::string target;
    std::vector<RigKey> keys;
};

struct RigAnimation {
    std::string name;
    float duration = 0;
    std::vector<RigTimeline> timelines;

    RigTimeline& Add(std::string kind, std::string target);
};

class Rig {
public:
    int Bone(const std::string& name, const std::string& parent, glm::vec2 pos, glm::vec2 tip);
    int Bone(const std::string& name, const std::string& parent, glm::vec2 pos) { return Bone(name, parent, pos, pos); }
    int FindBone(const std::string& name) const;
    bool HasBone(const std::string& name) const { return FindBone(name) >= 0; }
    const RigBone& bone(int i) const { return bones_[static_cast<size_t>(i)]; }
    glm::vec2 BonePos(const std::string& name) const { return bones_[static_cast<size_t>(FindBone(name))].pos; }

    // Adds a shape as an attachment of the slot `slot` (created on first use, at the end of the
    // draw order) on bone `bone`. The first shape added to a slot is its setup attachment.
    void Shape(const std::string& slot, const std::string& bone, RigShape shape);
    bool HasSlot(const std::string& slot) const;

    RigAnimation& Animation(const std::string& name, float duration);

    // Skeleton JSON with every length multiplied by `scale`.
    nlohmann::ordered_json ToJson(float scale, const nlohmann::ordered_json& meta) const;

private:
    std::vector<RigBone> bones_;
    std::vector<RigSlot> slots_;
    std::vector<RigAnimation> animations_;
};

} // namespace Tools
