#pragma once
// Turns a posed skeleton into the renderer's SkeletonMesh: for each slot in draw order, the
// visible attachment's fill triangles and then its outline band on top, in colours passed
// through the model's material. Sprites become textured quads in their own batch.
//
// The mesh and the builder's scratch buffers keep their capacity between builds: after
// Reserve() (or the first few builds), building the same skeleton again does not allocate.

#include "platform/anim/SkeletonMaterial.h"
#include "platform/anim/SkeletonMesh.h"
#include "platform/anim/SkeletonPose.h"

#include <glm/glm.hpp>

#include <vector>

namespace Engine {

class SkeletonData;

class SkeletonMeshBuilder {
public:
    // Sizes the scratch buffers and `mesh` for the largest pose `data` can show.
    void Reserve(const SkeletonData& data, SkeletonMesh& mesh);
    // Rebuilds `mesh` from `pose` (world transforms must be current) and gives it a new version.
    void Build(const SkeletonPose& pose, const SkeletonMaterial& material, SkeletonMesh& mesh);

private:
    std::vector<glm::vec2> points_;
    std::vector<glm::vec2> band_;
};

} // namespace Engine
