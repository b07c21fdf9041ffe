/*
 * Builds the map from an object's local 2D drawing to screen pixels. The constructor chooses among
 * three cases: upright and orthographic ground drawings get an AffineMap, while ground under a
 * perspective camera is projected point by point through PlaneMap. In that last case affine_ stays
 * at its default, so callers check affine() before using affineMap().
 */
#include "platform/render/WorldPlacement.h"

#include "platform/engine/Transform.h"

namespace Engine {

// All four corners are mapped because the map may mirror or turn the box, so min need not land at
// the lowest screen position. The test uses the box around them, so a turned box just outside may
// pass, but one that touches the screen is not rejected.
bool BoxMayShow(const AffineMap& map, glm::vec2 min, glm::vec2 max, glm::vec2 screen, float margin) {
    const glm::vec2 corners[4] = {map.Map(min), map.Map({max.x, min.y}), map.Map(max), map.Map({min.x, max.y})};
    glm::vec2 lo = corners[0], hi = corners[0];
    for (const glm::vec2& c : corners) {
        lo = glm::min(lo, c);
        hi = glm::max(hi, c);
    }
    return hi.x >= -margin && hi.y >= -margin && lo.x <= screen.x + margin && lo.y <= screen.y + margin;
}

glm::vec2 WorldPlacement::PlaneMap::Map(glm::vec2 local) const {
    // Local 2D y becomes the object's z, which lays the drawing on its x/z plane.
    const glm::vec3 s = view.WorldToScreenPoint(glm::vec3(localToWorld * glm::vec4(local.x, 0, local.y, 1)));
    return {s.x, s.y};
}

WorldPlacement::WorldPlacement(const CameraView& camera, const Transform& transform, Facing facing, bool flipX) {
    const glm::vec3 origin = transform.position();
    const glm::vec3 o = camera.WorldToScreenPoint(origin);
    depth_ = o.z;
    // An orthographic camera has no such limit here; a perspective one needs the origin beyond its
    // near plane.
    visible_ = camera.orthographic || o.z > camera.nearClipPlane;
    if (facing == Facing::Upright) {
        const glm::vec3 scale = transform.lossyScale();
        const float ppu = camera.PixelsPerUnit(o.z);
        // The object's rotation plays no part. Screen y runs downwards, hence the minus: 50 pixels
        // per unit and a scale of 2 give the axes (100, 0) and (0, -100).
        affine_ = AffineMap({o.x, o.y}, {ppu * scale.x * (flipX ? -1.0f : 1.0f), 0}, {0, -ppu * scale.y});
        return;
    }
    const glm::mat4& m = transform.localToWorldMatrix();
    if (camera.orthographic) {
        // An orthographic projection of a plane is affine. The axes are the projected local
        // directions, so they do not depend on where the object or the camera stand (kept
        // tessellations stay valid while things move).
        const float ppu = camera.PixelsPerUnit(o.z);
        auto project = [&](const glm::vec3& d) {
            return glm::vec2(glm::dot(d, camera.right) * ppu, -glm::dot(d, camera.up) * ppu);
        };
        const float flip = flipX ? -1.0f : 1.0f;
        affine_ = AffineMap({o.x, o.y}, flip * project(glm::vec3(m[0])), project(glm::vec3(m[2])));
        return;
    }
    perspectiveGround_ = true;
    plane_.view = camera;
    // The mirror stands on the right of the product, so it acts on local x before the object is
    // turned and moved.
    plane_.localToWorld = flipX ? m * glm::mat4(glm::vec4(-1, 0, 0, 0), glm::vec4(0, 1, 0, 0), glm::vec4(0, 0, 1, 0),
                                                glm::vec4(0, 0, 0, 1))
                                : m;
    // A single scale for the whole drawing, taken at the origin's depth; under perspective, nearer
    // and farther parts differ from it.
    plane_.ppu = camera.PixelsPerUnit(o.z) * transform.lossyScale().x;
}

} // namespace Engine
