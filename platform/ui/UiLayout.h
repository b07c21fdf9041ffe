#pragma once
// UiLayout: brings the canvases up to date with the screen before pointer dispatch and before
// drawing: root canvases take their scale factor from their CanvasScaler, size their root
// rectangle to the screen and place themselves (see Canvas), then every RectTransform below
// re-applies its anchors to its parent's rectangle, parents first.

#include <glm/glm.hpp>

namespace Engine {

class Canvas;

class UiLayout {
public:
    // All enabled canvases, for a screen of `screen` pixels.
    static void Prepare(glm::vec2 screen);
    // One root canvas.
    static void PrepareCanvas(Canvas& canvas, glm::vec2 screen);
};

} // namespace Engine
