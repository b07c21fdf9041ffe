#pragma once
// Skeleton data: the shared, immutable description of one skeletal model, loaded once per
// resource path ("Skeletons/1001" is assets/Skeletons/1001.json, see docs/art.md for the
// format) and shared by every model that shows it.
//
// Space: model units, +x forward, +y up, origin at the feet. Bones form a tree in array order
// (a parent always precedes its children). Slots are the draw order, back to front; each slot
// hangs on a bone and shows at most one of its attachments at a time.

#include "platform/anim/Affine2.h"
#include "platform/anim/Animation.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

struct BoneData {
    std::string name;
    int parent = -1;          // index of the parent bone; -1 for the root
    float length = 0;         // along the bone's +x, for tools and attachment of effects
    glm::vec2 position{0.0f}; // setup pose, relative to the parent
    float rotation = 0;       // degrees, counter-clockwise
    glm::vec2 scale{1.0f};
};

enum class AttachmentType { Polygon, Sprite };

// A skinned vertex: its position in the setup space of each bone that moves it, with weights
// summing to 1. Unskinned polygons carry one influence of their slot's bone per vertex.
struct VertexInfluence {
    int bone = 0;
    glm::vec2 local{0.0f};
    float weight = 1;
};

struct Attachment {
    std::string name;
    AttachmentType type = AttachmentType::Polygon;
    glm::vec4 fill{1.0f}; // polygon fill, or sprite colour
    glm::vec4 outline{0, 0, 0, 1};
    float outlineWidth = 0; // model units, centred on the boundary; 0 draws none
    bool closed = true;     // an open polygon is a stroked polyline without fill

    // Polygon: vertex i is moved by influences [influenceStart[i], influenceStart[i + 1]).
    std::vector<VertexInfluence> influences;
    std::vector<uint32_t> influenceStart;
    std::vector<uint32_t> triangles; // fill triangles over the vertices, made at load time

    // Sprite: a quad in the slot bone's space with texture coordinates into `texture`.
    std::string texture;
    glm::vec2 corners[4]{};   // bottom-left, bottom-right, top-right, top-left
    glm::vec4 uv{0, 0, 1, 1}; // u0, v0, u1, v1

    size_t VertexCount() const {
        return type == AttachmentType::Sprite ? 4 : influenceStart.empty() ? 0 : influenceStart.size() - 1;
    }
};

struct SlotData {
    std::string name;
    int bone = 0;
    glm::vec4 color{1.0f}; // multiplies its attachments' colours
    int attachment = -1;   // setup attachment, index into `attachments`; -1 shows nothing
    std::vector<Attachment> attachments;

    int FindAttachment(std::string_view name) const;
};

class SkeletonData {
public:
    std::string name; // the resource path it was loaded from
    std::vector<BoneData> bones;
    std::vector<SlotData> slots; // draw order
    std::vector<Animation> animations;
    std::vector<Affine2> setupWorld; // each bone's setup transform in model space

    int FindBone(std::string_view name) const;
    int FindSlot(std::string_view name) const;
    const Animation* FindAnimation(std::string_view name) const;
    // "Idle, Move, Die": for messages.
    std::string AnimationNames() const;
    // The most vertices any pose can show (the largest attachment of every slot).
    size_t MaxVertexCount() const;
    // The farthest any vertex (with its outline) lies from the origin in the setup pose.
    float SetupReach() const;

    // For Resources::Load<SkeletonData>(path): reads path + ".json". Bad data fails the load
    // with one error line naming the file, the JSON path and the problem.
    static std::shared_ptr<SkeletonData> LoadResource(const std::string& path);
};

} // namespace Engine
