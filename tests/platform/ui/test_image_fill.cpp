// Filled-image geometry: the uncovered part of the rectangle for each method, origin and
// direction, checked by its area and the box it occupies; texture coordinates follow the
// rectangle.

#include "platform/ui/ImageFill.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

using namespace Engine;

namespace {

// Runs BuildFill on known rectangles and judges the polygons it returns by their total area and
// their bounding box, then checks texture coordinates point by point. Area alone cannot tell which
// side was filled and a box alone cannot tell how much of it, so the two are checked together.
// BuildFill writes into a vector that is reused from case to case and returns a count, and the
// helpers read only that many entries.
float Area(const std::vector<FillPolygon>& polys, size_t n) {
    float total = 0;
    for (size_t k = 0; k < n; ++k) {
        const auto& p = polys[k].points;
        float a = 0;
        // The shoelace sum: `j` trails `i` by one and starts at the last point, which closes the
        // outline. For an empty polygon `j` wraps around, but the loop body never runs.
        for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) a += p[j].x * p[i].y - p[i].x * p[j].y;
        // The sign depends on the winding, so it is dropped for each polygon; otherwise pieces
        // wound in opposite ways would cancel out.
        total += std::abs(a) * 0.5f;
    }
    return total;
}

struct Box {
    // Starts inside out so that the first point sets both corners. With no points it stays that
    // way.
    glm::vec2 min{1e9f}, max{-1e9f};
};
Box Bounds(const std::vector<FillPolygon>& polys, size_t n) {
    Box b;
    for (size_t k = 0; k < n; ++k)
        for (glm::vec2 p : polys[k].points) {
            b.min = glm::min(b.min, p);
            b.max = glm::max(b.max, p);
        }
    return b;
}

} // namespace

TEST(ImageFill, CoversTheFilledShareFromItsOrigin) {
    // A 200 × 100 rectangle from (0, 0); y up.
    const glm::vec2 min{0, 0}, max{200, 100};
    struct Case {
        const char* name;
        FillSettings fill;
        // The share of the area, which need not equal the fill amount. A radial fill goes by
        // angle: 45 of 90 degrees about the corner of a 200 × 100 rectangle cuts a triangle of 100
        // × 100 / 2 = 5000, a quarter of 20000.
        float areaShare;
        Box box;
    };
    const Case cases[] = {
        {"horizontal from the left", {FillMethod::Horizontal, 0, 0.25f, true}, 0.25f, {{0, 0}, {50, 100}}},
        {"horizontal from the right", {FillMethod::Horizontal, 1, 0.25f, true}, 0.25f, {{150, 0}, {200, 100}}},
        {"vertical from the bottom", {FillMethod::Vertical, 0, 0.6f, true}, 0.6f, {{0, 0}, {200, 60}}},
        {"vertical from the top", {FillMethod::Vertical, 1, 0.6f, true}, 0.6f, {{0, 40}, {200, 100}}},
        {"radial 360 from the bottom, a quarter clockwise: the lower left quarter",
         {FillMethod::Radial360, 0, 0.25f, true},
         0.25f,
         {{0, 0}, {100, 50}}},
        {"radial 360 from the bottom, a quarter counter-clockwise: the lower right quarter",
         {FillMethod::Radial360, 0, 0.25f, false},
         0.25f,
         {{100, 0}, {200, 50}}},
        {"radial 360 from the top, half clockwise: the right half",
         {FillMethod::Radial360, 2, 0.5f, true},
         0.5f,
         {{100, 0}, {200, 100}}},
        {"radial 360 three quarters crosses several pieces",
         {FillMethod::Radial360, 0, 0.75f, true},
         0.75f,
         {{0, 0}, {200, 100}}},
        {"radial 180 from the bottom, half clockwise: the left half",
         {FillMethod::Radial180, 0, 0.5f, true},
         0.5f,
         {{0, 0}, {100, 100}}},
        {"radial 90 about the bottom left corner, full",
         {FillMethod::Radial90, 0, 1.0f, true},
         1.0f,
         {{0, 0}, {200, 100}}},
        {"radial 90 about the bottom left corner, half the angle clockwise starts at the left edge",
         {FillMethod::Radial90, 0, 0.5f, true},
         0.25f,
         {{0, 0}, {100, 100}}},
        {"nothing filled", {FillMethod::Radial360, 0, 0.0f, true}, 0.0f, {}},
        {"amounts above one count as one", {FillMethod::Horizontal, 0, 1.5f, true}, 1.0f, {{0, 0}, {200, 100}}},
    };
    std::vector<FillPolygon> out;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const size_t n = BuildFill(min, max, {0, 0}, {1, 1}, c.fill, out);
        EXPECT_NEAR(Area(out, n) / (200.0f * 100.0f), c.areaShare, 1e-3f);
        // An empty fill must give no polygons at all, not flat ones of zero area. Its bounds would
        // be the inside-out starting box, so they are not compared.
        if (c.areaShare == 0) {
            EXPECT_EQ(n, 0u);
            continue;
        }
        const Box b = Bounds(out, n);
        EXPECT_NEAR(b.min.x, c.box.min.x, 1e-2f);
        EXPECT_NEAR(b.min.y, c.box.min.y, 1e-2f);
        EXPECT_NEAR(b.max.x, c.box.max.x, 1e-2f);
        EXPECT_NEAR(b.max.y, c.box.max.y, 1e-2f);
    }
}

TEST(ImageFill, TextureCoordinatesFollowTheRectangle) {
    std::vector<FillPolygon> out;
    // Half of a rectangle 100 wide starting at x 10 ends at x 60, where u has gone half way from
    // 0.5 to 1, to 0.75.
    const size_t n = BuildFill({10, 20}, {110, 70}, {0.5f, 0}, {1, 0.5f}, {FillMethod::Horizontal, 0, 0.5f, true}, out);
    // The loop reads only the first polygon, so there must be exactly one.
    ASSERT_EQ(n, 1u);
    for (size_t i = 0; i < out[0].points.size(); ++i) {
        const glm::vec2 p = out[0].points[i], uv = out[0].uvs[i];
        EXPECT_NEAR(uv.x, 0.5f + 0.5f * (p.x - 10) / 100, 1e-5f);
        // The bottom edge, y 20, gets 0.5 and the top edge, y 70, gets 0.
        EXPECT_NEAR(uv.y, 0.5f - 0.5f * (p.y - 20) / 50, 1e-5f); // v runs down the image
    }
}
