#include "platform/render/WorldPlacement.h"

#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"

namespace Engine {

glm::vec2 WorldPlacement::PlaneMap::Map(glm::vec2 local) const {
    const glm::vec3 s = camera->WorldToScreenPoint(glm::vec3(localToWorld * glm::vec4(local.x, 0, local.y, 1)));
    return {s.x, s.y};
}

WorldPlacement::WorldPlacement(const Camera& camera, const Transform& transform, Facing facing, bool flipX) {
    const glm::vec3 origin = transform.position();
    const glm::vec3 o = camera.WorldToScreenPoint(origin);
    depth_ = o.z;
    visible_ = camera.orthographic || o.z > camera.nearClipPlane;
    if (facing == Facing::Upright) {
        const glm::vec3 scale = transform.lossyScale();
        const float ppu = camera.PixelsPerUnit(o.z);
        affine_ = AffineMap({o.x, o.y}, {ppu * scale.x * (flipX ? -1.0f : 1.0f), 0}, {0, -ppu * scale.y});
        return;
    }
    const glm::mat4& m = transform.localToWorldMatrix();
    if (camera.orthographic) {
        // An orthographic projection of a plane is affine: three points define it.
        const glm::vec3 x = camera.WorldToScreenPoint(glm::vec3(m * glm::vec4(1, 0, 0, 1)));
        const glm::vec3 z = camera.WorldToScreenPoint(glm::vec3(m * glm::vec4(0, 0, 1, 1)));
        const float flip = flipX ? -1.0f : 1.0f;
        affine_ = AffineMap({o.x, o.y}, flip * glm::vec2(x.x - o.x, x.y - o.y), {z.x - o.x, z.y - o.y});
        return;
    }
    perspectiveGround_ = true;
    plane_.camera = &camera;
    plane_.localToWorld = flipX ? m * glm::mat4(glm::vec4(-1, 0, 0, 0), glm::vec4(0, 1, 0, 0), glm::vec4(0, 0, 1, 0),
                                                glm::vec4(0, 0, 0, 1))
                                : m;
    plane_.ppu = camera.PixelsPerUnit(o.z) * transform.lossyScale().x;
}

} // namespace Engine
