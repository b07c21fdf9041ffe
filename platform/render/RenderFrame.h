#pragma once
// RenderFrame: what a render pass works with while the frame's draw list is built. Valid only
// during RenderSystem::BuildDrawList; do not keep it.

#include "platform/render/DrawList.h"
#include "platform/render/ShapeBuilder.h"
#include "platform/render/TextCache.h"
#include "platform/render/TextureLibrary.h"

#include <glm/glm.hpp>

namespace Engine {

class Camera;
struct CameraView;

// Sort groups: camera passes first (one group per enabled camera, by camera depth), then
// every UI canvas in one group ordered by sorting order, then overlays above everything.
inline constexpr int32_t kCameraGroupBase = 0;
inline constexpr int32_t kCanvasGroup = 1 << 20;
inline constexpr int32_t kOverlayGroup = 1 << 21;

struct RenderFrame {
    DrawList& list;
    ShapeBuilder& shapes;
    TextCache& text;
    TextureLibrary& textures;
    glm::vec2 screen; // pixels
};

// A world renderer drawing for one camera. `key.group` is the camera's group.
struct WorldDrawContext {
    RenderFrame& frame;
    const Camera& camera;
    const CameraView& view; // the camera's, taken as the pass began
    SortKey key;
};

} // namespace Engine
