/*
 * Turns paths into coloured triangles for the raster. Every drawing call ends in FillTriangles,
 * either through the position-coloured Fill or through Stroke, which builds a band along the path;
 * Shape and Rect are combinations of these.
 */
#include "tools/images/Painter.h"

#include "platform/anim/Triangulate.h"

#include <cmath>

namespace Tools {

void Painter::Fill(const Path& p, glm::vec4 color) {
    Fill(p, [color](glm::vec2) { return color; });
}

void Painter::Fill(const Path& p, const std::function<glm::vec4(glm::vec2)>& color) {
    std::vector<uint32_t> idx;
    // A path that cannot be triangulated draws nothing, and the caller is not told.
    if (!Engine::TriangulatePolygon(p, idx)) return;
    std::vector<glm::vec4> colors;
    // Colour is sampled only at the path's points, one per vertex, so a change between two points
    // goes unseen.
    for (auto& q : p) colors.push_back(color(q));
    r_.FillTriangles(p, colors, idx);
}

void Painter::Stroke(const Path& p, float width, glm::vec4 color, bool closed) {
    std::vector<glm::vec2> band(p.size() * 2);
    std::vector<uint32_t> idx;
    Engine::StrokeOutline(p, closed, width, band, idx, 0);
    std::vector<glm::vec4> colors(band.size(), color);
    r_.FillTriangles(band, colors, idx);
    // Open lines get round ends. The size check also keeps front() and back() off an empty path.
    if (!closed && p.size() >= 2) {
        Fill(Circle(p.front(), width * 0.5f, 20), color);
        Fill(Circle(p.back(), width * 0.5f, 20), color);
    }
}

void Painter::Shape(const Path& p, glm::vec4 fill, glm::vec4 line, float width) {
    Fill(p, fill);
    if (width > 0) Stroke(p, width, line);
}

void Painter::Rect(float x0, float y0, float x1, float y1, glm::vec4 color) {
    Fill(Path{{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}, color);
}

std::function<glm::vec4(glm::vec2)> Painter::Vertical(float y0, float y1, glm::vec4 top, glm::vec4 bottom) {
    // Captures by value, so the function stays valid after this call returns. Beyond y0 and y1 the
    // end colours hold.
    return [=](glm::vec2 q) { return Mix(top, bottom, std::clamp((q.y - y0) / (y1 - y0), 0.0f, 1.0f)); };
}

Path StarUp(glm::vec2 c, float outer, float inner, int points) { return Star(c, outer, inner, points, -90); }

Path Heart(glm::vec2 c, float s) {
    // Two lobes and a point, as one smooth closed curve (y down: the point is at the bottom).
    return SmoothClosed(
        {c + glm::vec2(0, -0.28f) * s, c + glm::vec2(0.22f, -0.5f) * s, c + glm::vec2(0.5f, -0.38f) * s,
         c + glm::vec2(0.46f, -0.02f) * s, c + glm::vec2(0.0f, 0.45f) * s, c + glm::vec2(-0.46f, -0.02f) * s,
         c + glm::vec2(-0.5f, -0.38f) * s, c + glm::vec2(-0.22f, -0.5f) * s},
        8);
}

} // namespace Tools
