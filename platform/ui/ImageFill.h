#pragma once
// The geometry of a filled image: the part of a rectangle that a fill amount uncovers, as
// convex polygons with texture coordinates interpolated across the rectangle.
//   Horizontal  origin 0 Left, 1 Right        Vertical   origin 0 Bottom, 1 Top
//   Radial90    origin 0 BottomLeft, 1 TopLeft, 2 TopRight, 3 BottomRight (the pivot corner)
//   Radial180   origin 0 Bottom, 1 Left, 2 Top, 3 Right (the pivot edge's middle)
//   Radial360   origin 0 Bottom, 1 Right, 2 Top, 3 Left (where the sweep starts, about the centre)
// Radial fills sweep clockwise (as seen on screen) unless `clockwise` is false. Amounts are
// clamped to 0-1; 0 gives nothing.

#include <glm/glm.hpp>

#include <vector>

namespace Engine {

enum class FillMethod { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };

struct FillPolygon {
    std::vector<glm::vec2> points; // counter-clockwise not guaranteed; convex
    std::vector<glm::vec2> uvs;
};

struct FillSettings {
    FillMethod method = FillMethod::Horizontal;
    int origin = 0;
    float amount = 1;
    bool clockwise = true;
};

// Writes the polygons into `out`, reusing its storage; returns how many are used (the rest of
// `out` is left over from earlier calls and must be ignored). uv (0, 0) is the image's
// top-left; `uvMin`/`uvMax` give the sub-rectangle of the texture the rectangle shows.
size_t BuildFill(glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax, const FillSettings& fill,
                 std::vector<FillPolygon>& out);

} // namespace Engine
