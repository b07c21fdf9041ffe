#pragma once
// The posed geometry of one skeletal model, as the renderer consumes it: triangles in the
// model's own space (world units, +x forward/right, +y up, origin at the feet), with a colour
// per vertex and optional texture coordinates into one sprite image. Rebuilt by the animation
// runtime when the pose changes; the renderer places it with the object's Transform and a
// horizontal mirror when the model faces left.

#include <glm/glm.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace Engine {

struct SkeletonVertex {
    glm::vec2 position{0.0f};
    glm::vec4 color{1.0f}; // straight (not premultiplied) RGBA, 0-1
    glm::vec2 uv{0.0f};
};

// Consecutive triangles that share one texture ("" for flat colour). Batches are drawn in
// order, back to front: later batches cover earlier ones.
struct SkeletonBatch {
    std::string texture; // resource path of an image, or empty
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
};

struct SkeletonMesh {
    std::vector<SkeletonVertex> vertices;
    std::vector<uint32_t> indices; // three per triangle, into `vertices`
    std::vector<SkeletonBatch> batches;
    glm::vec2 boundsMin{0.0f}, boundsMax{0.0f}; // of all vertices, for culling and depth sorting
    uint64_t version = 0;                       // changes whenever the content changes

    void Clear() {
        vertices.clear();
        indices.clear();
        batches.clear();
    }
};

// Implemented by the skeletal animation component. The renderer draws, with the object's
// Transform, every active and enabled behaviour that implements it.
class SkeletonMeshSource {
public:
    virtual ~SkeletonMeshSource() = default;
    // The current pose's geometry, brought up to date first.
    virtual const SkeletonMesh& CurrentMesh() = 0;
    // True when the model faces left: the renderer mirrors the mesh about its origin.
    virtual bool FlipX() const = 0;
};

} // namespace Engine
