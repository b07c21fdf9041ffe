#pragma once
// Vector painting onto a Raster in pixel space (x right, y down): filled and stroked paths,
// linear gradients, and the chunky outlined look of the game's UI and icons.

#include "tools/kit/Raster.h"
#include "tools/kit/Shapes.h"

#include <functional>

namespace Tools {

class Painter {
public:
    explicit Painter(Raster& r) : r_(r) {}

    void Fill(const Path& p, glm::vec4 color);
    // Colour as a function of position (exact for linear gradients).
    void Fill(const Path& p, const std::function<glm::vec4(glm::vec2)>& color);
    void Stroke(const Path& p, float width, glm::vec4 color, bool closed = true);
    // Fill, then an outline centred on the edge.
    void Shape(const Path& p, glm::vec4 fill, glm::vec4 line, float width);
    void Rect(float x0, float y0, float x1, float y1, glm::vec4 color);
    // A vertical gradient from `top` at y0 to `bottom` at y1.
    static std::function<glm::vec4(glm::vec2)> Vertical(float y0, float y1, glm::vec4 top, glm::vec4 bottom);

private:
    Raster& r_;
};

// y-down helpers: a star pointing up, a heart, a five-point star.
Path StarUp(glm::vec2 c, float outer, float inner, int points = 5);
Path Heart(glm::vec2 c, float size);

} // namespace Tools
