#pragma once
// Draws the posed mesh of a skeletal model (SkeletonMeshSource) standing upright at its
// object's Transform, mirrored when the source faces left, into the frame's draw list.

#include "platform/anim/SkeletonMesh.h"
#include "platform/render/RenderFrame.h"

namespace Engine {

class Transform;

// `key.order` is the sorting order; the depth is filled in.
void DrawSkeletonMesh(WorldDrawContext& ctx, SkeletonMeshSource& source, const Transform& transform, SortKey key);

} // namespace Engine
