#pragma once
// WorldPlacement: how a world object's local 2D drawing lands on screen through a camera.
//   Upright  the drawing stands in the object's local x/y plane and faces the camera
//            (a billboard at the object's position, sized by its scale; mirrored on x when
//            asked): characters, decorations, labels. Feet at the local origin.
//   Ground   the drawing lies on the object's local x/z plane (local 2D y is world +z):
//            ground, shadows, markers. Projected exactly, also through a perspective camera.
// depth() is the view depth of the object's origin, for back-to-front sorting.

#include "platform/render/Camera.h"
#include "platform/render/ShapeBuilder.h"

#include <glm/glm.hpp>

namespace Engine {

class Transform;

enum class Facing { Upright = 0, Ground = 1 };

// True when the local box [min, max] placed by `map` may touch the screen (0..screen pixels),
// with `margin` pixels to spare: what lies wholly outside is culled before any tessellation.
bool BoxMayShow(const AffineMap& map, glm::vec2 min, glm::vec2 max, glm::vec2 screen, float margin);

class WorldPlacement {
public:
    WorldPlacement(const Camera& camera, const Transform& transform, Facing facing, bool flipX = false)
        : WorldPlacement(camera.View(), transform, facing, flipX) {}
    // Through a view taken once for many placements (a camera pass).
    WorldPlacement(const CameraView& view, const Transform& transform, Facing facing, bool flipX = false);
    WorldPlacement(const WorldPlacement&) = delete;
    WorldPlacement& operator=(const WorldPlacement&) = delete;

    const PointMap& map() const { return perspectiveGround_ ? static_cast<const PointMap&>(plane_) : affine_; }
    // The map of every placement but a ground drawing under a perspective camera.
    bool affine() const { return !perspectiveGround_; }
    const AffineMap& affineMap() const { return affine_; }
    float depth() const { return depth_; }
    // False when the origin is behind the camera (nothing should be drawn).
    bool visible() const { return visible_; }

private:
    class PlaneMap final : public PointMap {
    public:
        CameraView view;
        glm::mat4 localToWorld{1.0f};
        float ppu = 1;
        glm::vec2 Map(glm::vec2 local) const override;
        float PixelsPerUnit() const override { return ppu; }
    };

    AffineMap affine_;
    PlaneMap plane_;
    bool perspectiveGround_ = false;
    float depth_ = 0;
    bool visible_ = true;
};

} // namespace Engine
