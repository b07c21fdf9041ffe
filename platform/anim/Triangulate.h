#pragma once
// Triangulation and stroking of 2D outlines, shared by the skeleton loader (fills are
// triangulated once, in the setup pose) and by the asset tools.

#include <glm/glm.hpp>

#include <cstdint>
#include <span>
#include <vector>

namespace Engine {

// Twice the signed area: positive for counter-clockwise outlines.
float SignedArea2(std::span<const glm::vec2> points);

// Ear-clipping triangulation of a simple polygon (either winding, concave allowed), appended
// to `out` as index triples offset by `base`. A polygon that is not simple (self-crossing,
// repeated points) still gets triangles covering it approximately: the remainder is fanned.
// Returns false when the outline had fewer than three usable points.
bool TriangulatePolygon(std::span<const glm::vec2> points, std::vector<uint32_t>& out, uint32_t base = 0);

// The outline of `points` as a band of `width` centred on it: two vertices per point (outer,
// inner) written to `band` (2 × points.size() entries, which the caller sizes), and the band's
// triangles appended to `indices` offset by `base`. Sharp corners are mitred up to twice the
// half-width. Closed outlines join the last point to the first. Does not allocate when
// `indices` has the capacity.
void StrokeOutline(std::span<const glm::vec2> points, bool closed, float width, std::span<glm::vec2> band,
                   std::vector<uint32_t>& indices, uint32_t base);

} // namespace Engine
