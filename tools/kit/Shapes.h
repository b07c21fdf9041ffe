#pragma once
// Outline builders for the asset tools, in any y-up or y-down space: ellipses, smooth closed
// and open curves through control points, variable-width tubes with round caps (legs, tails,
// necks, horns), shading bands inside outlines, stars, rounded rectangles, and colours.

#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

namespace Tools {

using Path = std::vector<glm::vec2>;

Path Ellipse(glm::vec2 centre, float rx, float ry, int segments = 40, float rotationDeg = 0);
inline Path Circle(glm::vec2 centre, float r, int segments = 40) { return Ellipse(centre, r, r, segments); }
Path RoundedRect(glm::vec2 min, glm::vec2 max, float radius, int cornerSegments = 8);
Path Star(glm::vec2 centre, float outer, float inner, int points, float rotationDeg = 90);
// Arc from angle a0 to a1 (degrees, counter-clockwise in y-up space).
Path Arc(glm::vec2 centre, float rx, float ry, float a0, float a1, int segments);

// Closed Catmull-Rom curve through `control` (in order), `perSegment` points per span.
Path SmoothClosed(const Path& control, int perSegment = 6);
// Open Catmull-Rom curve from the first to the last control point.
Path SmoothOpen(const Path& control, int perSegment = 6);
// Radii interpolated alongside SmoothOpen's points.
std::vector<float> SmoothRadii(const std::vector<float>& radii, size_t controlCount, int perSegment = 6);

// A tube around the open centre line with a radius per control point, round caps at both ends.
Path Tube(const Path& centre, const std::vector<float>& radii, int perSegment = 6, int capSegments = 8);
// The strip along one side of the same tube (side +1: left of the direction of travel, -1:
// right), `depth` (0-1) of the radius deep, tapering to nothing at both ends. Lies inside Tube.
Path TubeBand(const Path& centre, const std::vector<float>& radii, int side, float depth, int perSegment = 6);

// The crescent of a star-shaped closed outline facing direction `dir` from `centre`: the
// outline points within `spreadDeg` of `dir`, closed by an inner curve `depth` (0-1) of the way
// to the centre at the middle and meeting the outline at the ends.
Path Band(const Path& outline, glm::vec2 centre, glm::vec2 dir, float spreadDeg, float depth);

Path Translate(Path p, glm::vec2 by);
Path Scale(Path p, glm::vec2 about, glm::vec2 by);
Path Rotate(Path p, glm::vec2 about, float degrees);
glm::vec2 Centroid(const Path& p);
// Bounding box min and max.
void Bounds(const Path& p, glm::vec2& min, glm::vec2& max);

// Colours: 0xRRGGBB; hue in degrees, saturation and value in 0-1.
glm::vec4 Hex(uint32_t rgb, float alpha = 1.0f);
glm::vec4 Hsv(float hueDeg, float s, float v, float alpha = 1.0f);
glm::vec4 Mix(glm::vec4 a, glm::vec4 b, float t);

} // namespace Tools
