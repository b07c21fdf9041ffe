// The rasteriser against a plain reference: which pixels a triangle covers (pixel centres tested
// with edge functions in double precision, ties by the top-left rule), what colour and texel a
// pixel gets, how it blends, and that bad input draws nothing.

#include "platform/render/RasterSpans.h"
#include "platform/render/Rasterizer.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <vector>

using namespace Engine;

namespace {

constexpr int kSize = 32;
constexpr uint32_t kBlack = RasterSpans::Pack(0, 0, 0, 255);

SDL_Vertex V(float x, float y, SDL_Color c = {255, 255, 255, 255}, float u = 0, float v = 0) {
    return SDL_Vertex{{x, y}, c, {u, v}};
}

// The rasteriser is given the address of `pixels` once, in the constructor, so the vector must not
// be resized, nor a Canvas copied, or drawing would go to the wrong buffer.
struct Canvas {
    std::vector<uint32_t> pixels = std::vector<uint32_t>(kSize * kSize, kBlack);
    Rasterizer raster;
    Canvas() { raster.SetTarget(pixels.data(), kSize, kSize, kSize); }
    uint32_t At(int x, int y) const { return pixels[y * kSize + x]; }
    static int R(uint32_t p) { return p & 0xFF; }
    static int G(uint32_t p) { return p >> 8 & 0xFF; }
    static int B(uint32_t p) { return p >> 16 & 0xFF; }
    static int A(uint32_t p) { return p >> 24; }
};

// Is the centre of pixel (px, py) inside triangle abc? Exact in double for the positions used
// here (multiples of 1/256 well inside 2^20).
bool ReferenceCovers(SDL_FPoint a, SDL_FPoint b, SDL_FPoint c, int px, int py) {
    const double cx = px + 0.5, cy = py + 0.5;
    // Twice the signed area, positive for corners that run clockwise on screen (y down). For (0,
    // 0), (4, 0), (0, 4) it is 16; the reverse order gives -16, and the swap below turns it round,
    // so that inside means a positive f for each edge.
    double area = (double(b.x) - a.x) * (double(c.y) - a.y) - (double(b.y) - a.y) * (double(c.x) - a.x);
    if (area == 0) return false;
    if (area < 0) std::swap(b, c);
    const SDL_FPoint p[3] = {a, b, c};
    for (int k = 0; k < 3; ++k) {
        const SDL_FPoint& s = p[k];
        const SDL_FPoint& e = p[(k + 1) % 3];
        const double dx = double(e.x) - s.x, dy = double(e.y) - s.y;
        const double f = dx * (cy - s.y) - dy * (cx - s.x);
        // With that winding an edge going up (dy < 0) is a left edge, and a level one going right
        // is a top edge. A centre exactly on such an edge counts as inside, on a right or bottom
        // edge it does not, so of two triangles on either side of a shared edge only one takes the
        // pixel.
        const bool topLeft = dy < 0 || (dy == 0 && dx > 0);
        if (f < 0 || (f == 0 && !topLeft)) return false;
    }
    return true;
}

struct TriangleCase {
    const char* name;
    SDL_FPoint a, b, c;
};

// The first two are the same triangle in both windings. In the third the slanted side runs through
// pixel centres: row 2 holds pixels 2 to 11, and pixel 12, whose centre is the corner (12.5, 2.5),
// is left out.
const TriangleCase kTriangles[] = {
    {"small, clockwise", {3.2f, 4.1f}, {20.7f, 6.3f}, {9.4f, 25.9f}},
    {"small, anticlockwise", {3.2f, 4.1f}, {9.4f, 25.9f}, {20.7f, 6.3f}},
    {"corners on pixel centres", {2.5f, 2.5f}, {12.5f, 2.5f}, {2.5f, 12.5f}},
    {"edges through pixel centres", {0.5f, 0.5f}, {30.5f, 15.5f}, {10.5f, 30.5f}},
    {"thin sliver", {1.0f, 1.0f}, {30.0f, 2.0f}, {1.0f, 1.25f}},
    {"quarter-pixel corners", {4.25f, 28.75f}, {16.5f, 3.25f}, {28.75f, 28.75f}},
    {"partly off every side", {-20.0f, 16.0f}, {16.0f, -30.0f}, {50.0f, 50.0f}},
    {"wholly off screen", {-20.0f, -20.0f}, {-5.0f, -20.0f}, {-5.0f, -2.0f}},
    {"huge, covering all", {-1e7f, -1e7f}, {1e7f, -1e7f}, {0.0f, 1e7f}},
    {"huge, one edge on screen", {10.25f, -1e6f}, {10.25f, 1e6f}, {2e6f, 0.0f}},
    {"degenerate: a line", {1.0f, 1.0f}, {10.0f, 10.0f}, {20.0f, 20.0f}},
    {"degenerate: a point", {5.5f, 5.5f}, {5.5f, 5.5f}, {5.5f, 5.5f}},
};

class TriangleCoverage : public ::testing::TestWithParam<TriangleCase> {};

TEST_P(TriangleCoverage, CoversExactlyThePixelCentresInside) {
    const TriangleCase& t = GetParam();
    Canvas canvas;
    canvas.raster.DrawTriangle(V(t.a.x, t.a.y), V(t.b.x, t.b.y), V(t.c.x, t.c.y), nullptr);
    int wrong = 0;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const bool drawn = canvas.At(x, y) != kBlack;
            if (drawn != ReferenceCovers(t.a, t.b, t.c, x, y)) {
                ++wrong;
                ADD_FAILURE() << t.name << ": pixel " << x << "," << y << (drawn ? " drawn" : " missed");
            }
            // Gives up at the sixth wrong pixel, so that a badly wrong triangle does not flood the
            // log with up to 1024 failures.
            if (wrong > 5) return;
        }
}

INSTANTIATE_TEST_SUITE_P(Rasterizer, TriangleCoverage, ::testing::ValuesIn(kTriangles));

// Shapes cut into triangles that share edges, drawn half transparent: a pixel blended twice
// would be lighter, one left out black.
struct MeshCase {
    const char* name;
    std::vector<SDL_FPoint> points;
    std::vector<int> indices;
};

const MeshCase kMeshes[] = {
    {"axis-aligned quad (the rectangle path)",
     {{3.5f, 2.25f}, {27.0f, 2.25f}, {27.0f, 29.5f}, {3.5f, 29.5f}},
     {0, 1, 2, 0, 2, 3}},
    {"axis-aligned quad on pixel centres",
     {{2.5f, 2.5f}, {20.5f, 2.5f}, {20.5f, 20.5f}, {2.5f, 20.5f}},
     {0, 1, 3, 1, 2, 3}},
    {"rotated quad", {{16.0f, 1.3f}, {30.2f, 16.0f}, {16.0f, 30.7f}, {1.8f, 16.0f}}, {0, 1, 2, 0, 2, 3}},
    {"fan round a centre",
     {{16, 16}, {28, 16}, {22, 26.4f}, {10, 26.4f}, {4, 16}, {10, 5.6f}, {22, 5.6f}},
     {0, 1, 2, 0, 2, 3, 0, 3, 4, 0, 4, 5, 0, 5, 6, 0, 6, 1}},
    {"strip through pixel centres",
     {{0.5f, 0.5f}, {0.5f, 31.5f}, {15.5f, 0.5f}, {15.5f, 31.5f}, {31.5f, 0.5f}},
     {0, 1, 2, 2, 1, 3, 2, 3, 4}},
};

class SharedEdges : public ::testing::TestWithParam<MeshCase> {};

TEST_P(SharedEdges, EveryPixelOfTheShapeIsBlendedOnce) {
    const MeshCase& m = GetParam();
    std::vector<SDL_Vertex> vertices;
    for (const SDL_FPoint& p : m.points) vertices.push_back(V(p.x, p.y, {255, 255, 255, 128}));
    Canvas canvas;
    canvas.raster.DrawIndexed(vertices, m.indices, nullptr);
    // White at alpha 128 over black gives 255 × 128 / 255 = 128. A second blend would give (255 ×
    // 128 + 128 × 127) / 255, about 192, so 0, 128 and 192 tell missed, once and twice apart.
    const int once = int(RasterSpans::Div255(255 * 128));
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            bool inside = false;
            for (size_t t = 0; t + 2 < m.indices.size(); t += 3)
                inside = inside || ReferenceCovers(m.points[m.indices[t]], m.points[m.indices[t + 1]],
                                                   m.points[m.indices[t + 2]], x, y);
            ASSERT_EQ(Canvas::R(canvas.At(x, y)), inside ? once : 0) << m.name << ": pixel " << x << "," << y;
        }
}

INSTANTIATE_TEST_SUITE_P(Rasterizer, SharedEdges, ::testing::ValuesIn(kMeshes));

TEST(Rasterizer, ARectangleCoversWhatItsTwoTrianglesCover) {
    const SDL_Color c{40, 200, 90, 170};
    // The corners start at the bottom left and go round anticlockwise, the opposite of the quads
    // in kMeshes. With alpha 170, a pixel blended twice along the diagonal would show.
    const std::array<SDL_Vertex, 4> quad = {V(2.3f, 30.6f, c), V(29.5f, 30.6f, c), V(29.5f, 1.5f, c), V(2.3f, 1.5f, c)};
    const std::vector<int> indices = {0, 1, 2, 0, 2, 3};
    Canvas asRect, asTriangles;
    asRect.raster.DrawIndexed(quad, indices, nullptr);
    // Given one triangle at a time, the rasteriser cannot see that the two form a rectangle, so
    // this is the plain path that the indexed drawing is compared with.
    asTriangles.raster.DrawTriangle(quad[0], quad[1], quad[2], nullptr);
    asTriangles.raster.DrawTriangle(quad[0], quad[2], quad[3], nullptr);
    EXPECT_EQ(asRect.pixels, asTriangles.pixels);
}

TEST(Rasterizer, ClipRectanglesKeepDrawingInside) {
    // One clip lies inside the canvas, one sticks out at the top left, one at the bottom right,
    // and the last has no width, so nothing may be drawn.
    const SDL_Rect clips[] = {{5, 6, 10, 12}, {-10, -10, 20, 20}, {20, 20, 100, 100}, {8, 8, 0, 5}};
    for (const SDL_Rect& clip : clips) {
        Canvas canvas;
        canvas.raster.SetClip(&clip);
        canvas.raster.DrawTriangle(V(-4, -4), V(40, -4), V(-4, 40), nullptr);
        canvas.raster.DrawRect(-3, 20, 35, 31, {255, 255, 255, 255}, nullptr);
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                const bool inClip = x >= clip.x && x < clip.x + clip.w && y >= clip.y && y < clip.y + clip.h;
                const bool shape = ReferenceCovers({-4, -4}, {40, -4}, {-4, 40}, x, y) || (y >= 20 && y < 31);
                ASSERT_EQ(canvas.At(x, y) != kBlack, inClip && shape)
                    << "clip " << clip.x << "," << clip.y << " pixel " << x << "," << y;
            }
    }
}

TEST(Rasterizer, ColoursInterpolateFromTheCorners) {
    Canvas canvas;
    const SDL_FPoint a{0.5f, 0.5f}, b{30.5f, 0.5f}, c{0.5f, 30.5f};
    canvas.raster.DrawTriangle(V(a.x, a.y, {255, 0, 0, 255}), V(b.x, b.y, {0, 255, 0, 255}),
                               V(c.x, c.y, {0, 0, 255, 255}), nullptr);
    // The corner on a pixel centre has the corner's colour exactly.
    EXPECT_EQ(canvas.At(0, 0), RasterSpans::Pack(255, 0, 0, 255));
    for (const auto& [x, y] : {std::pair{10, 5}, {3, 20}, {14, 14}, {29, 0}, {0, 29}}) {
        // For pixel (10, 5), wb = 10 / 30, wc = 5 / 30 and wa = 1 / 2, so the colour should be
        // (127.5, 85, 42.5). The tolerance of 0.51 lets a half round either way.
        const double wb = (x + 0.5 - a.x) / 30, wc = (y + 0.5 - a.y) / 30, wa = 1 - wb - wc;
        const uint32_t p = canvas.At(x, y);
        EXPECT_NEAR(Canvas::R(p), 255 * wa, 0.51) << x << "," << y;
        EXPECT_NEAR(Canvas::G(p), 255 * wb, 0.51) << x << "," << y;
        EXPECT_NEAR(Canvas::B(p), 255 * wc, 0.51) << x << "," << y;
    }
}

TEST(Rasterizer, BlendingIsStraightAlphaInEightBits) {
    const SDL_Color colours[] = {{255, 0, 0, 128}, {10, 200, 77, 1}, {255, 255, 255, 254}, {0, 0, 0, 64}};
    for (const SDL_Color c : colours) {
        Canvas flat, shaded;
        // Both canvases start from the same pattern of varied colours, with alphas from 0 to 199,
        // so blending is tried on backgrounds that are not opaque.
        for (int i = 0; i < kSize * kSize; ++i)
            flat.pixels[i] = shaded.pixels[i] = RasterSpans::Pack(i % 256, (i * 7) % 256, (i * 13) % 256, i % 200);
        const std::vector<uint32_t> before = flat.pixels;
        flat.raster.DrawRect(0, 0, kSize, kSize, c, nullptr);
        // Colours that differ by one in a channel no pixel reaches keep the per-pixel path.
        SDL_Color other = c;
        // Steps down at 255, where adding one would wrap to 0 and make a real colour ramp.
        other.b = c.b == 255 ? 254 : c.b + 1;
        shaded.raster.DrawTriangle(V(-1, -1, c), V(kSize * 3, -1, c), V(-1, kSize * 3, other), nullptr);
        for (int i = 0; i < kSize * kSize; i += 37) {
            const uint32_t d = before[i];
            const uint32_t want = RasterSpans::Over(d, RasterSpans::Pack(c));
            ASSERT_EQ(flat.pixels[i], want);
            ASSERT_EQ(Canvas::R(shaded.pixels[i]), Canvas::R(want));
            // Over supplies the expected value, so it is itself checked against the formula in
            // floating point: for red 255 at alpha 128 over 100, 128 + 100 × 127 / 255 = 177.8,
            // which rounds to 178.
            const double ia = (255 - c.a) / 255.0;
            EXPECT_NEAR(Canvas::R(want), c.r * c.a / 255.0 + Canvas::R(d) * ia, 0.5);
            EXPECT_NEAR(Canvas::A(want), c.a + Canvas::A(d) * ia, 0.5);
        }
    }
    // A clear source leaves the pixel, an opaque one replaces it, whichever way it is blended.
    for (uint32_t d : {0u, 0x80FF4020u, 0xFFFFFFFFu, 0x01020304u})
        for (uint32_t src : {0x00FFFFFFu, 0x00000000u, 0xFF000000u, 0xFF7F3F1Fu, 0xFFFFFFFFu}) {
            // The source alpha here is either 0 or 255, so a non-zero top byte means opaque.
            // 0x00FFFFFF has colour but no alpha, and none of that colour may leak into the pixel.
            ASSERT_EQ(RasterSpans::Over(d, src), src >> 24 ? src : d);
            ASSERT_EQ(RasterSpans::Put(d, src), src >> 24 ? src : d);
        }
    // The rounding division is exact over every sum a blend can make.
    for (uint32_t x = 0; x <= 255 * 255; ++x) ASSERT_EQ(RasterSpans::Div255(x), (x + 127) / 255) << x;
}

// A 4×4 texture whose texel (x, y) is (60x, 60y, 7, 255).
RasterTexture Checker() {
    RasterTexture t;
    t.width = t.height = 4;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) t.texels.push_back(RasterSpans::Pack(60 * x, 60 * y, 7, 255));
    return t;
}

TEST(Rasterizer, TexturedTrianglesSampleTheNearestTexel) {
    const RasterTexture texture = Checker();
    Canvas canvas;
    // 16×16 pixels over the texture: texel (x / 4, y / 4) at each pixel.
    canvas.raster.DrawTriangle(V(0, 0, {255, 255, 255, 255}, 0, 0), V(32, 0, {255, 255, 255, 255}, 2, 0),
                               V(0, 32, {255, 255, 255, 255}, 0, 2), &texture);
    // Here u is x / 16: pixel 5 has its centre at 5.5 / 16 × 4 = 1.375 texels, inside texel 1,
    // which is 5 / 4 in whole numbers. Pixel 25, looked at after the loop, has u = 1.59, past the
    // edge, and gets column 3.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16 - y; ++x)
            ASSERT_EQ(canvas.At(x, y), texture.texels[(y / 4) * 4 + x / 4]) << x << "," << y;
    // Outside 0-1 the texture's border texels repeat.
    EXPECT_EQ(canvas.At(25, 1), texture.texels[3]);
}

TEST(Rasterizer, RectanglesCopyAtTheirOwnSizeAndFilterWhenScaled) {
    const RasterTexture texture = Checker();
    {
        Canvas canvas;
        // From 3 to 7 and from 5 to 9 is four whole pixels each way, one per texel, so every pixel
        // centre falls on a texel centre and filtering has nothing to mix.
        canvas.raster.DrawRect(3, 5, 7, 9, {255, 255, 255, 255}, &texture);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x) ASSERT_EQ(canvas.At(3 + x, 5 + y), texture.texels[y * 4 + x]);
        EXPECT_EQ(canvas.At(2, 5), kBlack);
        EXPECT_EQ(canvas.At(7, 5), kBlack);
    }
    {
        // Twice the size: texel centres at pixel edges, so every pixel mixes a quarter and three
        // quarters; the outer half-texel repeats the border.
        Canvas canvas;
        canvas.raster.DrawRect(0, 0, 8, 8, {255, 255, 255, 255}, &texture);
        EXPECT_EQ(Canvas::R(canvas.At(0, 0)), 0);
        EXPECT_EQ(Canvas::R(canvas.At(1, 0)), 15); // 0.75 × 0 + 0.25 × 60
        EXPECT_EQ(Canvas::R(canvas.At(2, 0)), 45);
        EXPECT_EQ(Canvas::R(canvas.At(7, 0)), 180);
        // The centre of row 3 lies at 3.5 / 2 - 0.5 = 1.25 counted in texel rows, so it takes
        // three quarters of row 1 and one quarter of row 2: 45 + 30 = 75.
        EXPECT_EQ(Canvas::G(canvas.At(0, 3)), 75); // 0.25 × 60 + 0.75 × 120 … rows alike
    }
    {
        // A part of the texture (its second column) stretched: nothing bleeds in from beside it.
        Canvas canvas;
        canvas.raster.DrawRect(0, 0, 10, 4, {255, 255, 255, 255}, &texture, 0.25f, 0, 0.5f, 1);
        // Pixel 9 samples at 1.95 texels across. Filtering that looked past the chosen part would
        // mix in 45% of the third column there and give 87 instead of 60.
        for (int x = 0; x < 10; ++x) ASSERT_EQ(Canvas::R(canvas.At(x, 0)), 60) << x;
    }
    {
        // Mirrored (u from 1 to 0) and tinted: texel times colour.
        Canvas canvas;
        // With u running from 1 to 0, screen column 0 shows texel column 3 (60 × 3 = 180). Green
        // in row 2 is 120 × 128 / 255, rounded to 60, and the blue tint of 0 removes the texel's
        // 7.
        canvas.raster.DrawRect(0, 0, 4, 4, {255, 128, 0, 255}, &texture, 1, 0, 0, 1);
        EXPECT_EQ(Canvas::R(canvas.At(0, 0)), 180);
        EXPECT_EQ(Canvas::R(canvas.At(3, 0)), 0);
        EXPECT_EQ(Canvas::G(canvas.At(0, 2)), int(RasterSpans::Div255(120 * 128)));
        EXPECT_EQ(Canvas::B(canvas.At(0, 2)), 0);
    }
}

TEST(Rasterizer, BadInputDrawsNothing) {
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    const RasterTexture texture = Checker();
    Canvas canvas;
    const std::vector<uint32_t> untouched = canvas.pixels;
    canvas.raster.DrawTriangle(V(nan, 1), V(20, 1), V(1, 20), nullptr);
    canvas.raster.DrawTriangle(V(1, 1), V(inf, 1), V(1, 20), nullptr);
    canvas.raster.DrawTriangle(V(1, 1), V(20, 1), V(1, -inf), nullptr);
    canvas.raster.DrawTriangle(V(1, 1, {255, 255, 255, 255}, nan, 0), V(20, 1), V(1, 20), &texture);
    canvas.raster.DrawRect(nan, 0, 10, 10, {255, 255, 255, 255}, nullptr);
    canvas.raster.DrawRect(0, 0, 10, 10, {255, 255, 255, 255}, &texture, 0, inf, 1, 1);
    const RasterTexture empty;
    canvas.raster.DrawRect(0, 0, 10, 10, {255, 255, 255, 255}, &empty);
    const std::array<SDL_Vertex, 3> vertices = {V(1, 1), V(20, 1), V(1, 20)};
    canvas.raster.DrawIndexed(vertices, std::vector<int>{}, nullptr);
    // Index 3 is past the last of the three vertices, -1 is before the first, and the closing 0, 1
    // is not a whole triangle.
    canvas.raster.DrawIndexed(vertices, std::vector<int>{0, 1, 3, 0, -1, 2, 0, 1}, nullptr);
    canvas.raster.DrawIndexed({}, std::vector<int>{0, 1, 2}, nullptr);
    EXPECT_EQ(canvas.pixels, untouched);
    // The good triangle after a bad one in the same list still draws.
    canvas.raster.DrawIndexed(vertices, std::vector<int>{0, 1, 7, 0, 1, 2}, nullptr);
    EXPECT_NE(canvas.At(3, 3), kBlack);
}

} // namespace

// A stretched picture drawn the same way frame after frame is filtered once and copied after:
// the pixels must stay those of filtering it directly, and new pixels (a new serial) show.
TEST(Rasterizer, AKeptFilteredPictureDrawsWhatFilteringDirectlyDraws) {
    constexpr int kSide = 100;
    RasterTexture texture = Checker();
    texture.serial = 1;
    texture.texels[5] = RasterSpans::Pack(250, 10, 10, 100); // a translucent texel
    const auto frame = [&](Rasterizer& raster, std::vector<uint32_t>& pixels, const SDL_Rect* clip) {
        // Refilled on each call because the picture is drawn translucent (alpha 230): blending it
        // over the last frame would change the pixels even if the filtering were the same.
        std::fill(pixels.begin(), pixels.end(), RasterSpans::Pack(20, 40, 60, 255));
        raster.SetClip(clip);
        raster.DrawRect(-10.3f, 5.6f, 90.2f, 97.1f, {255, 200, 255, 230}, &texture);
    };
    std::vector<uint32_t> direct(kSide * kSide), kept(kSide * kSide);
    Rasterizer once, again;
    once.SetTarget(direct.data(), kSide, kSide, kSide);
    again.SetTarget(kept.data(), kSide, kSide, kSide);
    const SDL_Rect clip{3, 0, 70, 90};
    frame(once, direct, &clip); // first sight of each way: filtered directly
    // `again` draws the same picture three times, so the later rounds can come from the kept copy,
    // while `once` has drawn a single frame.
    for (int f = 0; f < 3; ++f) {
        frame(again, kept, &clip);
        ASSERT_EQ(kept, direct) << "frame " << f;
    }
    texture.texels[5] = RasterSpans::Pack(0, 255, 0, 255);
    // The texture object stays the same, so the raised serial is what marks its pixels as new.
    texture.serial = 2;
    // A new rasteriser has nothing kept, so it gives the direct result; `again` has already drawn
    // the old picture and must not show it now.
    Rasterizer fresh;
    fresh.SetTarget(direct.data(), kSide, kSide, kSide);
    frame(fresh, direct, &clip);
    frame(again, kept, &clip);
    EXPECT_EQ(kept, direct);
}
