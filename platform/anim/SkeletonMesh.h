#pragma once
// The posed geometry of one skeletal model, as the renderer consumes it: triangles in the
// model's own space (world units, +x forward/right, +y up, origin at the feet), with a colour
// per vertex and optional texture coordinates into one sprite image. Rebuilt by the animation
// runtime when the pose changes; the renderer places it with the object's Transform and a
// horizontal mirror when the model faces left.
//
// Colours are stored as the renderer submits them (8-bit straight RGBA), so drawing a mesh is
// a copy and a transform, not a conversion per vertex.

#include "platform/engine/Component.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace Engine {

// 8-bit straight RGBA, laid out like the renderer's vertex colour.
struct VertexColor {
    uint8_t r = 255, g = 255, b = 255, a = 255;

    // Channels 0-1, clamped and rounded.
    static VertexColor FromFloat(const glm::vec4& c);
    glm::vec4 ToFloat() const { return glm::vec4(r, g, b, a) / 255.0f; }
    friend bool operator==(const VertexColor&, const VertexColor&) = default;
};

struct SkeletonVertex {
    glm::vec2 position{0.0f};
    VertexColor color;
    glm::vec2 uv{0.0f};
};

// Consecutive triangles that share one texture ("" for flat colour). Batches are drawn in
// order, back to front: later batches cover earlier ones. A batch's indices only reach the
// vertices [firstVertex, firstVertex + vertexCount).
struct SkeletonBatch {
    std::string texture; // resource path of an image, or empty
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
    uint32_t firstVertex = 0;
    uint32_t vertexCount = 0;
};

struct SkeletonMesh {
    std::vector<SkeletonVertex> vertices;
    std::vector<uint32_t> indices; // three per triangle, into `vertices`
    // Used instead of `indices` when set: the pose cache keeps one copy of each distinct index
    // list, which the poses of an animation share (posing moves vertices, not triangles).
    std::shared_ptr<const std::vector<uint32_t>> sharedIndices;
    std::vector<SkeletonBatch> batches;
    glm::vec2 boundsMin{0.0f}, boundsMax{0.0f}; // of all vertices, for culling and depth sorting
    uint64_t version = 0;                       // new whenever the content changes

    void Clear() {
        vertices.clear();
        indices.clear();
        sharedIndices.reset();
        batches.clear();
    }
    // The triangles: `sharedIndices` when set, else `indices`.
    std::span<const uint32_t> Indices() const {
        return sharedIndices ? std::span<const uint32_t>(*sharedIndices) : std::span<const uint32_t>(indices);
    }
    // Fills in each batch's vertex range from its indices (for meshes made by hand).
    void ComputeBatchRanges();
    // Heap bytes held by the buffers (capacity), for memory budgets; shared indices not included.
    size_t HeapBytes() const;
};

// A version number no mesh has had before (versions are unique across meshes, so a reference
// that now shows another mesh's content is noticed).
uint64_t NewSkeletonMeshVersion();

// Implemented by the behaviours that show a skeletal model. The renderer draws, with the
// object's Transform, every source whose behaviour is active and enabled (see
// SkeletonMeshBehaviour, which keeps the list).
class SkeletonMeshSource {
public:
    virtual ~SkeletonMeshSource() = default;
    // The current pose's geometry, brought up to date first.
    virtual const SkeletonMesh& CurrentMesh() = 0;
    // True when the model faces left: the renderer mirrors the mesh about its origin.
    virtual bool FlipX() const = 0;
    // A box in model space that holds every pose the model can show, for culling before the
    // mesh is built. False when unknown: the model is then never culled by its bounds.
    virtual bool ReachBounds(glm::vec2& min, glm::vec2& max) const {
        (void)min;
        (void)max;
        return false;
    }
};

// A behaviour that is a skeleton mesh source. While it is active and enabled it is in the list
// the renderer walks (in the order they were enabled), so finding the models costs nothing per
// frame. Subclasses that override OnEnable/OnDisable call these versions.
class SkeletonMeshBehaviour : public Behaviour, public SkeletonMeshSource {
public:
    ~SkeletonMeshBehaviour() override;
    void OnEnable() override;
    void OnDisable() override;

    // The active and enabled sources, in the order they were enabled.
    static std::span<SkeletonMeshBehaviour* const> Enabled();

private:
    bool listed_ = false;
};

} // namespace Engine
