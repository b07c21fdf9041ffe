// Copies of pictures by alpha runs: the runs a row is cut into, and that copying by them (clear
// stretches skipped, opaque ones stored) draws the pixels of blending every texel.

#include "platform/render/RasterAlphaRuns.h"
#include "platform/render/RasterSpans.h"
#include "platform/render/Rasterizer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <ostream>
#include <string>
#include <vector>

using namespace Engine;

namespace {

using Kind = RasterAlphaRuns::Kind;

// One row per string: '#' opaque, '.' clear, '+' translucent.
std::vector<uint32_t> Texels(const std::vector<std::string>& rows) {
    std::vector<uint32_t> texels;
    for (const std::string& row : rows)
        for (size_t x = 0; x < row.size(); ++x) {
            const uint32_t alpha = row[x] == '#' ? 255 : row[x] == '.' ? 0 : 77;
            texels.push_back(RasterSpans::Pack(uint32_t(x * 9 % 256), uint32_t(x * 31 % 256), 140, alpha));
        }
    return texels;
}

std::string Describe(std::span<const RasterAlphaRuns::Run> runs) {
    std::string text;
    for (const auto& r : runs)
        text += std::string(r.kind == Kind::Clear ? "." : r.kind == Kind::Opaque ? "#" : "+") + std::to_string(r.end);
    return text;
}

TEST(RasterAlphaRuns, RowsAreCutIntoClearOpaqueAndMixedRuns) {
    struct Case {
        const char* row;
        const char* runs; // kind and end of each run
    } const cases[] = {
        {"################", "#16"},
        {"................", ".16"},
        {"++++++++++++++++", "+16"},
        {"########+#######", "#8+16"},  // a stretch shorter than kMinRun is mixed
        {"........########", ".8#16"},  // long enough either side
        {"..........###...", ".10+16"}, // short ones join the mixed stretch
        {"#", "+1"},                    // a one-texel picture
        {"#########.........+#########", "#9.18+19#28"},
    };
    for (const Case& c : cases) {
        const std::vector<uint32_t> texels = Texels({c.row});
        RasterAlphaRuns runs;
        runs.Build(texels.data(), int(texels.size()), 1, int(texels.size()));
        ASSERT_TRUE(runs.Describes(int(texels.size()), 1));
        EXPECT_EQ(Describe(runs.Row(0)), c.runs) << c.row;
    }
    // Rows apart, with a stride wider than the picture: each row its own runs.
    const std::vector<uint32_t> texels = Texels({"########....", "........####"});
    RasterAlphaRuns runs;
    runs.Build(texels.data(), 8, 2, 12);
    EXPECT_EQ(Describe(runs.Row(0)), "#8");
    EXPECT_EQ(Describe(runs.Row(1)), ".8");
    EXPECT_FALSE(runs.Describes(12, 2));
}

constexpr int kSide = 100;

// A background every blend shows: colours and alphas changing from pixel to pixel.
std::vector<uint32_t> Background() {
    std::vector<uint32_t> pixels(kSide * kSide);
    for (int i = 0; i < kSide * kSide; ++i)
        pixels[i] =
            RasterSpans::Pack(uint32_t(i % 251), uint32_t(i * 7 % 256), uint32_t(i * 13 % 256), uint32_t(40 + i % 200));
    return pixels;
}

// 40 × 6 texels: long opaque and clear stretches, a translucent texel in an opaque stretch, short
// stretches, a row of only translucent texels.
RasterTexture Picture() {
    RasterTexture t;
    t.serial = 7;
    t.width = 40;
    t.height = 6;
    t.texels = Texels({
        "#################+######################",
        "..........####################..........",
        "....#####..............................#",
        "........................................",
        "+#+#+#+#++++++++########################",
        "########################################",
    });
    t.runs.Build(t.texels.data(), t.width, t.height, t.width);
    return t;
}

struct CopyCase {
    const char* name;
    SDL_Color colour;
    SDL_Rect clip;
};
const CopyCase kCopies[] = {
    {"white", {255, 255, 255, 255}, {0, 0, kSide, kSide}},
    {"tinted, opaque", {255, 128, 40, 255}, {0, 0, kSide, kSide}},
    {"white, translucent", {255, 255, 255, 200}, {0, 0, kSide, kSide}},
    {"tinted, translucent", {90, 255, 10, 31}, {0, 0, kSide, kSide}},
    {"a clip cutting rows inside runs", {255, 255, 255, 255}, {16, 3, 61, 80}},
    {"a clip by a translucent texel, tinted", {200, 255, 255, 128}, {29, 0, 60, kSide}},
};

void PrintTo(const CopyCase& c, std::ostream* out) { *out << c.name; }

class CopyByRuns : public ::testing::TestWithParam<CopyCase> {};

// At its own size a picture is a copy of texel rows: every pixel the texel times the colour
// blended over the background, as the plain formula gives it.
TEST_P(CopyByRuns, APictureAtItsOwnSizeBlendsAsEveryTexelWould) {
    const CopyCase& c = GetParam();
    const RasterTexture picture = Picture();
    std::vector<uint32_t> pixels = Background();
    const std::vector<uint32_t> before = pixels;
    Rasterizer raster;
    raster.SetTarget(pixels.data(), kSide, kSide, kSide);
    raster.SetClip(&c.clip);
    constexpr int kX = 13, kY = 4;
    raster.DrawRect(kX, kY, kX + picture.width, kY + picture.height, c.colour, &picture);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            const bool inPicture = x >= kX && x < kX + picture.width && y >= kY && y < kY + picture.height;
            const bool inClip = x >= c.clip.x && x < c.clip.x + c.clip.w && y >= c.clip.y && y < c.clip.y + c.clip.h;
            const uint32_t d = before[y * kSide + x];
            const uint32_t want =
                inPicture && inClip ? RasterSpans::Over(d, RasterSpans::Modulate(picture.Row(y - kY)[x - kX], c.colour))
                                    : d;
            ASSERT_EQ(pixels[y * kSide + x], want) << c.name << ": " << x << "," << y;
        }
}

// Stretched, a picture drawn again is filtered once and copied by the runs of what was filtered:
// the pixels of filtering it directly.
TEST_P(CopyByRuns, AKeptStretchedPictureDrawsWhatFilteringDirectlyDraws) {
    const CopyCase& c = GetParam();
    const RasterTexture picture = Picture();
    const auto draw = [&](Rasterizer& raster, std::vector<uint32_t>& pixels) {
        const std::vector<uint32_t> background = Background();
        std::copy(background.begin(), background.end(), pixels.begin());
        raster.SetClip(&c.clip);
        raster.DrawRect(-3.4f, 2.25f, 96.6f, 92.7f, c.colour, &picture);
    };
    std::vector<uint32_t> direct(kSide * kSide), kept(kSide * kSide);
    Rasterizer once, again;
    once.SetTarget(direct.data(), kSide, kSide, kSide);
    again.SetTarget(kept.data(), kSide, kSide, kSide);
    draw(once, direct);
    for (int f = 0; f < 3; ++f) { // the first sighting, then filtered once and kept
        draw(again, kept);
        ASSERT_EQ(kept, direct) << c.name << ", frame " << f;
    }
}

INSTANTIATE_TEST_SUITE_P(Rasterizer, CopyByRuns, ::testing::ValuesIn(kCopies), [](const auto& info) {
    std::string name;
    for (const char* p = info.param.name; *p; ++p)
        if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
    return name;
});

} // namespace
