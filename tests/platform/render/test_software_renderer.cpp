// The software backend: what a frame's pixels look like (blending, antialiased edges,
// textures) and the PNG it saves.

#include "RenderTestSupport.h"

#include "platform/engine/UsableCores.h"
#include "platform/render/ShapeBuilder.h"
#include "platform/render/SoftwareRenderer.h"
#include "platform/render/Sprite.h"

#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

using namespace Engine;

namespace {

// Draws into the CPU renderer's surface and checks the bytes that come out. The tests that need no
// scene fill a DrawList through a ShapeBuilder, close it with Finish and hand it to Submit with a
// background colour; the PNG test instead installs the renderer as the fixture's backend and
// captures a scene. Pixel then reads single points as four bytes in R, G, B, A order, so a surface
// in another format has to be converted first, and callers keep x and y inside the picture.
SDL_Color Pixel(SDL_Surface* s, int x, int y) {
    // Rows are stepped by pitch, the row length in bytes, because SDL may pad a row beyond width *
    // 4.
    const auto* p = static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 4; // RGBA32
    return SDL_Color{p[0], p[1], p[2], p[3]};
}

class SoftwareRendererTest : public RenderTest::RenderFixture {};

} // namespace

TEST_F(SoftwareRendererTest, TranslucentShapesBlendOverTheBackground) {
    SoftwareRenderer sw({64, 64});
    ASSERT_TRUE(sw.ok());
    DrawList list;
    ShapeBuilder shapes;
    const AffineMap pixels; // identity: local units are pixels
    shapes.Begin(list, SortKey{}, pixels);
    shapes.FillRect({0, 0}, {32, 64}, Paint::Solid(Color(1, 0, 0, 0.5f)));
    // With its centre at x 48 and a radius of 10.2 the disc spans x 37.8 to 58.2, clear of the
    // rectangle that ends at 32, and its top at y 21.8 leaves (48, 5) as plain background.
    shapes.FillEllipse({48, 32}, {10.2f, 10.2f}, Paint::Solid(Color(0, 0, 1, 1)));
    list.Finish();
    std::string error;
    ASSERT_TRUE(sw.Submit(list, Color(0, 1, 0, 1), nullptr, error)) << error;

    // Half-transparent red over opaque green gives 0.5 * 255, about 128, in both channels; the
    // tolerance of 3 leaves room for rounding.
    const SDL_Color half = Pixel(sw.surface(), 10, 30);
    EXPECT_NEAR(half.r, 128, 3);
    EXPECT_NEAR(half.g, 128, 3);
    EXPECT_NEAR(half.b, 0, 3);
    const SDL_Color inside = Pixel(sw.surface(), 48, 32);
    EXPECT_EQ(inside.b, 255);
    EXPECT_EQ(inside.g, 0);
    const SDL_Color outside = Pixel(sw.surface(), 48, 5);
    EXPECT_EQ(outside.g, 255);
    // Across the rim the one-pixel fringe leaves a pixel that mixes the two colours.
    bool mixed = false;
    // The right rim lies at x 58.2, inside the scanned columns 54 to 61. A hard edge would jump
    // from blue to green with no pixel holding more than 20 of both.
    for (int x = 54; x < 62; ++x) {
        const SDL_Color q = Pixel(sw.surface(), x, 32);
        mixed = mixed || (q.b > 20 && q.g > 20);
    }
    EXPECT_TRUE(mixed);
}

TEST_F(SoftwareRendererTest, AFrameOfTheSceneIsSavedAsAPngOfTheScreenSize) {
    UseBackend(std::make_unique<SoftwareRenderer>(glm::ivec2(90, 160)));
    Camera* cam = NewArenaCamera(55, 2);
    cam->backgroundColor = Color(0.2f, 0.4f, 0.8f);
    auto* go = GameObject::Create("Dino");
    go->AddComponent<RenderTest::FakeSkeleton>();
    Frames(1);
    const auto file = dataDir() / "shot.png";
    std::string error;
    ASSERT_TRUE(render->CaptureNow(file, error)) << error;
    SDL_Surface* png = IMG_Load(file.string().c_str());
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(png->w, 90);
    EXPECT_EQ(png->h, 160);
    // The loader picks the surface format from the file, while Pixel needs RGBA byte order, hence
    // the conversion.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_RGBA32, 0);
    const SDL_Color corner = Pixel(rgba, 0, 0);
    EXPECT_NEAR(corner.b, 204, 2);
    // The model's red triangle stands just above the screen centre (its feet at the centre).
    const SDL_Color model = Pixel(rgba, 47, 70);
    // Rows count downward: in a 90 by 160 picture the centre is (45, 80), so (47, 70) is ten rows
    // above it. The background there would have blue near 204, so low blue shows that the model
    // covers it.
    EXPECT_GT(model.r, 200);
    EXPECT_LT(model.b, 60);
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(png);
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".tmp"));
}

TEST_F(SoftwareRendererTest, TexturedGeometryShowsTheBitmap) {
    SoftwareRenderer sw({32, 32});
    auto bitmap = std::make_unique<Bitmap>(8, 8);
    // One opaque colour over the whole bitmap keeps the sampled value independent of filtering,
    // and the white tint leaves it unchanged.
    SDL_FillRect(bitmap->surface(), nullptr, SDL_MapRGBA(bitmap->surface()->format, 255, 255, 0, 255));
    auto sprite = Sprite::FromBitmap("test", std::move(bitmap));
    DrawList list;
    ShapeBuilder shapes;
    const AffineMap pixels;
    shapes.Begin(list, SortKey{}, pixels);
    shapes.TexturedRect(sprite->bitmap(), {8, 8}, {24, 24}, {0, 0}, {1, 1}, Color(1, 1, 1, 1));
    list.Finish();
    std::string error;
    ASSERT_TRUE(sw.Submit(list, Color(0, 0, 0, 1), nullptr, error));
    const SDL_Color c = Pixel(sw.surface(), 16, 16);
    EXPECT_EQ(c.r, 255);
    EXPECT_EQ(c.g, 255);
    EXPECT_EQ(sw.textureCount(), 1u);
    ASSERT_TRUE(sw.Submit(list, Color(0, 0, 0, 1), nullptr, error));
    EXPECT_EQ(sw.textureCount(), 1u); // uploaded once, reused
}

TEST_F(SoftwareRendererTest, AMissingImageIsLoggedOnceAndDrawsNothing) {
    LogCapture log;
    EXPECT_EQ(Sprite::Load("UI/NoSuchImage"), nullptr);
    EXPECT_TRUE(log.Contains("UI/NoSuchImage"));
    // Cleared between the two loads, so that the last check sees only what the second one writes.
    log.Clear();
    EXPECT_EQ(Sprite::Load("UI/NoSuchImage"), nullptr);
    EXPECT_FALSE(log.Contains("UI/NoSuchImage"));
}

// Bands drawn by several threads give the very pixels of one thread, frame after frame (kept
// filtered pictures included), with band edges through shapes, clips and a stretched texture.
TEST_F(SoftwareRendererTest, AnyNumberOfThreadsDrawsTheSamePixels) {
    // Colour and alpha differ from texel to texel, so a sample taken from the wrong place changes
    // the bytes. The largest values, 15 * 16 = 240 and 128 + 15 * 8 = 248, still fit in eight
    // bits.
    auto bitmap = std::make_unique<Bitmap>(16, 16);
    SDL_Surface* s = bitmap->surface();
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const SDL_Rect texel{x, y, 1, 1};
            SDL_FillRect(s, &texel, SDL_MapRGBA(s->format, Uint8(x * 16), Uint8(y * 16), 90, Uint8(128 + x * 8)));
        }
    auto sprite = Sprite::FromBitmap("bands", std::move(bitmap));
    const auto frame = [&](SoftwareRenderer& sw, int f) {
        DrawList list;
        ShapeBuilder shapes;
        const AffineMap pixels;
        shapes.Begin(list, SortKey{}, pixels);
        shapes.FillEllipse({40.3f + f, 50.7f}, {33.1f, 41.6f}, Paint::Solid(Color(0.9f, 0.3f, 0.1f, 0.8f)));
        shapes.FillRect({5.5f, 60.25f}, {90.75f, 95.5f},
                        Paint::Horizontal(Color(0, 0, 1, 1), Color(0, 1, 0, 0.4f), 5.5f, 90.75f));
        // The 16 texels stretch over 91.2 pixels, 5.7 each, and the quad begins left of the
        // surface, so sampling starts part of the way into the bitmap.
        shapes.TexturedRect(sprite->bitmap(), {-7.3f, 11.2f}, {83.9f, 90.6f}, {0, 0}, {1, 1}, Color(1, 1, 1, 0.9f));
        list.SetClip(ClipRect::FromBounds(12.5f, 30.2f, 70.1f, 66.6f));
        shapes.Begin(list, SortKey{0, 1, 0, 0}, pixels);
        shapes.FillRoundedRect({0, 0}, {100, 100}, 20, Paint::Solid(Color(1, 1, 1, 0.5f)));
        list.Finish();
        std::string error;
        EXPECT_TRUE(sw.Submit(list, Color(0.1f, 0.2f, 0.3f, 1), nullptr, error)) << error;
    };
    // 97 rows divide evenly by neither 3 nor 4, so the bands cannot all have the same height.
    SoftwareRenderer one({91, 97}, 1);
    SoftwareRenderer three({91, 97}, 3), four({91, 97}, 4);
    ASSERT_EQ(four.threads(), 4);
    for (int f = 0; f < 4; ++f) {
        // f % 2 runs 0, 1, 0, 1: the ellipse moves by a pixel and back, so frames 2 and 3 repeat
        // earlier pictures on renderers that have already drawn them.
        frame(one, f % 2);
        frame(three, f % 2);
        frame(four, f % 2);
        const auto bytes = [](const SoftwareRenderer& sw) {
            const SDL_Surface* s = sw.surface();
            const auto* p = static_cast<const uint8_t*>(s->pixels);
            return std::vector<uint8_t>(p, p + static_cast<size_t>(s->pitch) * s->h);
        };
        ASSERT_EQ(bytes(three), bytes(one)) << "frame " << f;
        ASSERT_EQ(bytes(four), bytes(one)) << "frame " << f;
    }
}

// Unset, the bands are the machine's cores up to four, one on a surface too small to share; the
// variable chooses them, and what is not a number from 1 to 64 leaves the default.
TEST_F(SoftwareRendererTest, TheDefaultBandsComeFromTheVariableElseTheCoresAndTheSize) {
    const char* saved = std::getenv("DINO_RASTER_THREADS");
    // Copied into a string because the pointer from getenv may not survive the setenv and unsetenv
    // calls below.
    const std::optional<std::string> kept = saved ? std::optional<std::string>(saved) : std::nullopt;
    const int cores = std::min(Engine::UsableCores(), 4);
    const glm::ivec2 full{1080, 1920}, small{90, 160};
    // Each row gives the expected bands for the large and the small surface. A valid number
    // overrides the size rule too, so "3" gives 3 on both; 64 is accepted and 65 is not, and "3x"
    // is refused although it starts with a digit.
    struct Case {
        const char* value; // nullptr: unset
        int full, small;
    } const cases[] = {
        {nullptr, cores, 1}, {"1", 1, 1},      {"3", 3, 3},       {"64", 64, 64},   {"0", cores, 1},
        {"-2", cores, 1},    {"65", cores, 1}, {"two", cores, 1}, {"3x", cores, 1}, {"", cores, 1},
    };
    for (const Case& c : cases) {
        if (c.value)
            setenv("DINO_RASTER_THREADS", c.value, 1);
        else
            unsetenv("DINO_RASTER_THREADS");
        // A std::string must not be built from a null pointer, so the unset case gets a name of
        // its own.
        const std::string name = c.value ? c.value : "unset";
        EXPECT_EQ(SoftwareRenderer::DefaultThreads(full), c.full) << name;
        EXPECT_EQ(SoftwareRenderer::DefaultThreads(small), c.small) << name;
    }
    // The last row left the variable set to an empty value; from here the constructors see it
    // unset, which is also the right end state if it was unset at the start.
    unsetenv("DINO_RASTER_THREADS");
    EXPECT_EQ(SoftwareRenderer(small).threads(), 1);
    EXPECT_EQ(SoftwareRenderer({540, 960}).threads(), cores);
    EXPECT_EQ(SoftwareRenderer(full, 2).threads(), 2); // told: whatever the variable says
    if (kept) setenv("DINO_RASTER_THREADS", kept->c_str(), 1);
}
