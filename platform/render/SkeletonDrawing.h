#pragma once
// Draws the posed mesh of a skeletal model (SkeletonMeshSource) standing upright at its
// object's Transform, mirrored when the source faces left, into the frame's draw list.

#include "platform/anim/SkeletonMesh.h"
#include "platform/render/Color.h"
#include "platform/render/RenderFrame.h"
#include "platform/render/ShapeBuilder.h"

namespace Engine {

class Transform;

// `key.order` is the sorting order; the depth is filled in.
void DrawSkeletonMesh(WorldDrawContext& ctx, SkeletonMeshSource& source, const Transform& transform, SortKey key);

// Draws the posed mesh of `source` through `map` (model space, +y up, to screen pixels), its
// vertex colours multiplied by `tint`; mirrored about the origin when the source faces left.
// For a model shown away from the world, in a UI rectangle: no culling, no depth.
void DrawSkeletonMeshMapped(RenderFrame& frame, SkeletonMeshSource& source, const AffineMap& map, SortKey key,
                            const Color& tint);

// The box around every vertex of `mesh` (model space); false for an empty mesh.
bool SkeletonMeshBounds(const SkeletonMesh& mesh, glm::vec2& min, glm::vec2& max);

} // namespace Engine
