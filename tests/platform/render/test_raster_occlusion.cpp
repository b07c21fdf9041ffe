// Leaving out what later opaque shapes hide: the frame's pixels are byte for byte those of
// drawing every batch, on one thread and in bands, and what is left out is what the cover hides.

#include "RenderTestSupport.h"

#include "platform/render/RasterTextureCache.h"
#include "platform/render/Rasterizer.h"
#include "platform/render/ShapeBuilder.h"
#include "platform/render/SoftwareRenderer.h"

#include <functional>
#include <memory>
#include <vector>

using namespace Engine;

namespace {

constexpr int kW = 61, kH = 67;

// A bitmap of opaque texels, one of them `hole` alpha.
std::unique_ptr<Bitmap> Texture(Uint8 hole) {
    auto bitmap = std::make_unique<Bitmap>(8, 8);
    SDL_Surface* s = bitmap->surface();
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            const SDL_Rect texel{x, y, 1, 1};
            const Uint8 a = x == 5 && y == 2 ? hole : 255;
            SDL_FillRect(s, &texel, SDL_MapRGBA(s->format, Uint8(x * 30), Uint8(y * 30), 120, a));
        }
    return bitmap;
}

// Records shapes into a draw list. Each shape takes the next `sequence` in its sort key, so a
// later call lies on top of an earlier one, which is what makes it a possible cover.
struct Frame {
    DrawList list;
    uint32_t sequence = 0;
    void Rect(float x0, float y0, float x1, float y1, SDL_Color c, const Bitmap* texture = nullptr) {
        list.Use(SortKey{0, 0, 0, sequence++}, texture);
        const uint32_t a = list.AddVertex(x0, y0, c, 0, 0), b = list.AddVertex(x1, y0, c, 1, 0);
        const uint32_t d = list.AddVertex(x1, y1, c, 1, 1), e = list.AddVertex(x0, y1, c, 0, 1);
        list.AddTriangle(a, b, d);
        list.AddTriangle(a, d, e);
    }
    void Triangle(SDL_FPoint p, SDL_FPoint q, SDL_FPoint r, SDL_Color c) {
        list.Use(SortKey{0, 0, 0, sequence++}, nullptr);
        // The second corner gets the channels rotated, so the colour varies over the triangle:
        // kRed (220, 30, 40) becomes (40, 220, 30) there. Alpha is kept, so an opaque triangle is
        // opaque all over.
        list.AddTriangle(list.AddVertex(p.x, p.y, c), list.AddVertex(q.x, q.y, {c.b, c.r, c.g, c.a}),
                         list.AddVertex(r.x, r.y, c));
    }
    // An opaque green rounded rectangle from `min` to `max` (pixels), tessellated as a convex fan.
    void RoundedRect(glm::vec2 min, glm::vec2 max, float radius) {
        ShapeBuilder shapes;
        const AffineMap pixels;
        shapes.Begin(list, SortKey{0, 0, 0, sequence++}, pixels);
        shapes.FillRoundedRect(min, max, radius, Paint::Solid(Color(0.2f, 0.7f, 0.3f, 1)));
    }
};

struct OcclusionCase {
    const char* name;
    std::function<void(Frame&, const Bitmap& opaque, const Bitmap& holed)> build;
    bool hidesSome;  // some steps are left out
    bool hidesClear; // the clear is left out
};

const SDL_Color kRed{220, 30, 40, 255}, kBlue{20, 40, 230, 255}, kGlass{250, 250, 250, 120};

const OcclusionCase kCases[] = {
    {"FullScreenCover",
     [](Frame& f, const Bitmap&, const Bitmap&) {
         f.Triangle({3.3f, 4.1f}, {50.2f, 9.7f}, {20.6f, 60.2f}, kRed);
         f.Rect(-2, -3, 70, 80, kBlue);
     },
     true, true},
    {"PartialCoverKeepsWhatPeeksOut",
     [](Frame& f, const Bitmap&, const Bitmap&) {
         f.Triangle({12.5f, 12.5f}, {30.1f, 14.2f}, {20.3f, 30.7f}, kRed); // inside: hidden
         f.Triangle({12.5f, 12.5f}, {41.2f, 14.2f}, {20.3f, 30.7f}, kRed); // one pixel column out
         // By pixel centres this covers columns 10 to 40 and rows 10 to 39: the bottom edge at
         // 40.5 runs through the centres of row 40 and leaves them out. The second triangle
         // reaches x = 41.2, in column 41, so it must still be drawn.
         f.Rect(10.25f, 10.5f, 40.75f, 40.5f, kBlue);
     },
     true, false},
    {"TranslucentCoverHidesNothing",
     [](Frame& f, const Bitmap&, const Bitmap&) {
         f.Triangle({3.3f, 4.1f}, {50.2f, 9.7f}, {20.6f, 60.2f}, kRed);
         // Alpha 254 is the nearest to opaque that still blends: a trace of what lies beneath
         // remains, so the triangle has to be drawn.
         f.Rect(0, 0, kW, kH, SDL_Color{20, 40, 230, 254});
     },
     false, false},
    {"TexturedCoverWithATransparentTexelHidesNothing",
     [](Frame& f, const Bitmap&, const Bitmap& holed) {
         f.Triangle({3.3f, 4.1f}, {50.2f, 9.7f}, {20.6f, 60.2f}, kRed);
         f.Rect(-5.5f, -4.2f, 66.3f, 70.1f, {255, 255, 255, 255}, &holed);
     },
     false, false},
    {"OpaqueTexturedCoverHides",
     [](Frame& f, const Bitmap& opaque, const Bitmap&) {
         f.Triangle({3.3f, 4.1f}, {50.2f, 9.7f}, {20.6f, 60.2f}, kRed);
         f.Rect(-5.5f, -4.2f, 66.3f, 70.1f, {200, 255, 180, 255}, &opaque);
     },
     true, true},
    {"ClippedCoverHidesOnlyInsideItsClip",
     [](Frame& f, const Bitmap&, const Bitmap&) {
         f.Triangle({12.5f, 12.5f}, {28.1f, 14.2f}, {20.3f, 28.7f}, kRed);  // inside the clip
         f.Triangle({12.5f, 12.5f}, {28.1f, 14.2f}, {20.3f, 34.7f}, kBlue); // below it
         // Set after both triangles, so only the cover is clipped. The second triangle reaches y =
         // 34.7, past the clip's lower bound of 30, and stays visible there.
         f.list.SetClip(ClipRect::FromBounds(10, 10, 30, 30));
         f.Rect(0, 0, kW, kH, kBlue);
         f.list.SetClip(ClipRect{});
     },
     true, false},
    {"WhatIsDrawnBetweenAndOnTopStays",
     [](Frame& f, const Bitmap&, const Bitmap& holed) {
         f.Rect(5, 5, 30, 30, kRed);
         f.Rect(3.5f, 3.5f, 50, 60, kGlass); // between: hidden with what it blends over
         // Ends at 55 × 62 in a 61 × 67 frame: it hides the two shapes before it, but the clear
         // still shows in the columns and rows beyond.
         f.Rect(0, 0, 55, 62, kBlue);
         f.Rect(20.2f, 10.7f, 59.9f, 66.1f, kGlass); // on top: drawn over the cover
         f.Rect(8.3f, 30.1f, 40.6f, 50.2f, {255, 255, 255, 200}, &holed);
         f.Triangle({12.5f, 12.5f}, {41.2f, 14.2f}, {20.3f, 30.7f}, kRed);
     },
     true, false},
    {"ConvexOpaqueFanHides",
     [](Frame& f, const Bitmap&, const Bitmap&) {
         f.Triangle({3.3f, 4.1f}, {50.2f, 9.7f}, {20.6f, 60.2f}, kRed);
         // The rounding takes up 25 pixels at each corner, at the top left from x = -30 to -5 and
         // from y = -40 to -15, so all four curves lie outside the frame.
         f.RoundedRect({-30, -40}, {kW + 30, kH + 40}, 25);
     },
     true, true},
    {"FanNotHoldingTheScreenHidesNothing",
     [](Frame& f, const Bitmap&, const Bitmap&) {
         f.Triangle({3.3f, 4.1f}, {50.2f, 9.7f}, {20.6f, 60.2f}, kRed);
         // The bounding box holds the frame but the shape does not: the top-left arc is centred on
         // (17, 17), and the frame's corner is about 24 pixels from there, more than the radius of
         // 20.
         f.RoundedRect({-3, -3}, {kW + 3, kH + 3}, 20);
     },
     false, false},
};

// The frame drawn batch after batch with nothing left out.
std::vector<uint32_t> DrawnWhole(const DrawList& list, SDL_Color clear) {
    std::vector<uint32_t> pixels(kW * kH);
    Rasterizer raster;
    RasterTextureCache textures;
    raster.SetTarget(pixels.data(), kW, kH, kW);
    raster.Clear(clear);
    for (const DrawBatch& b : list.batches()) {
        // Set for every batch, with null for no clip, or the previous batch's rectangle would go
        // on cutting.
        raster.SetClip(b.clip.on ? &b.clip.rect : nullptr);
        raster.DrawIndexed(list.vertices(), list.indices().subspan(b.firstIndex, b.indexCount),
                           b.texture ? textures.Get(*b.texture, 1) : nullptr);
    }
    return pixels;
}

std::vector<uint32_t> Pixels(const SoftwareRenderer& sw) {
    const SDL_Surface* s = sw.surface();
    std::vector<uint32_t> out(kW * kH);
    // The pitch is in bytes and may be larger than kW * 4, so rows are copied one by one into a
    // buffer without padding, laid out like the one from DrawnWhole.
    for (int y = 0; y < kH; ++y)
        std::memcpy(out.data() + y * kW, static_cast<const uint8_t*>(s->pixels) + y * s->pitch, kW * 4);
    return out;
}

// RenderFixture is already a gtest fixture, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second ::testing::Test base.
class RasterOcclusionTest : public RenderTest::RenderFixture, public ::testing::WithParamInterface<OcclusionCase> {};

} // namespace

TEST_P(RasterOcclusionTest, LeavesOutOnlyWhatIsHiddenAndDrawsTheSamePixels) {
    const OcclusionCase& c = GetParam();
    // The list keeps pointers to these bitmaps, so they must live until the last draw.
    const auto opaque = Texture(255), holed = Texture(0);
    Frame f;
    c.build(f, *opaque, *holed);
    f.list.Finish();
    const SDL_Color clear{10, 200, 90, 255};
    const std::vector<uint32_t> whole = DrawnWhole(f.list, clear);
    for (const int threads : {1, 3}) {
        SoftwareRenderer sw({kW, kH}, threads);
        std::string error;
        ASSERT_TRUE(sw.Submit(f.list, Color(clear.r / 255.0f, clear.g / 255.0f, clear.b / 255.0f, 1), nullptr, error));
        EXPECT_EQ(Pixels(sw), whole) << threads << " threads";
        const RasterOcclusion& plan = sw.occlusion();
        // Matching pixels alone would also pass if nothing were left out, so the plan is checked
        // as well.
        EXPECT_EQ(plan.hiddenSteps() > 0, c.hidesSome);
        EXPECT_EQ(plan.Covers(0, kH), c.hidesClear);
    }
}

// The case names become part of the test names, where gtest does not accept spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(Frames, RasterOcclusionTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });
