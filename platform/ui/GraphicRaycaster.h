#pragma once
// GraphicRaycaster: lets the pointer hit the graphics of the canvas on its object (including
// nested canvases that do not draw on their own). Disabled, the canvas takes no pointer
// input and rays pass through to what lies below. A graphic is hit when it is a raycast
// target, no CanvasGroup above it stops blocking raycasts, and the point is inside its
// rectangle. While the engine's InputBlock is raised (a full-screen ad), only raycasters with
// `ignoresInputBlock` (the cover's own canvas) take part.

#include "platform/engine/Component.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"

#include <glm/glm.hpp>

#include <vector>

namespace Engine {

struct RaycastResult {
    Graphic* graphic = nullptr; // valid within the frame
    int32_t group = 0;          // draw group of the canvas (see RenderFrame.h)
    int32_t sortingOrder = 0;
    float depth = 0;          // plane distance, or view depth for world canvases
    int32_t index = 0;        // draw order within the canvas
    bool interactable = true; // the CanvasGroups above allow interaction

    // True when this result lies above `other` on screen.
    bool IsAbove(const RaycastResult& other) const;
};

class GraphicRaycaster : public Behaviour {
public:
    bool ignoresInputBlock = false;

    template <class B>
    static void Reflect(B& b) {
        b.Field("ignoresInputBlock", &GraphicRaycaster::ignoresInputBlock);
    }

    // Appends the graphics under `screen` (pixels) to `out`, in no particular order.
    void Raycast(glm::vec2 screen, std::vector<RaycastResult>& out) const;
};

// The draw group and depth of a canvas's geometry: screen canvases share kCanvasGroup with
// their plane distance as depth; world canvases join their camera's pass.
void CanvasSortSlot(const Canvas& canvas, int32_t& group, float& depth);

} // namespace Engine
