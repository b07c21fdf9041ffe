// The software backend: what a frame's pixels look like (blending, antialiased edges,
// textures) and the PNG it saves.

#include "RenderTestSupport.h"

#include "platform/render/ShapeBuilder.h"
#include "platform/render/SoftwareRenderer.h"
#include "platform/render/Sprite.h"

#include <SDL_image.h>

#include <filesystem>

using namespace Engine;

namespace {

SDL_Color Pixel(SDL_Surface* s, int x, int y) {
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
    shapes.FillEllipse({48, 32}, {10.2f, 10.2f}, Paint::Solid(Color(0, 0, 1, 1)));
    list.Finish();
    std::string error;
    ASSERT_TRUE(sw.Submit(list, Color(0, 1, 0, 1), nullptr, error)) << error;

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
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_RGBA32, 0);
    const SDL_Color corner = Pixel(rgba, 0, 0);
    EXPECT_NEAR(corner.b, 204, 2);
    // The model's red triangle stands just above the screen centre (its feet at the centre).
    const SDL_Color model = Pixel(rgba, 47, 70);
    EXPECT_GT(model.r, 200);
    EXPECT_LT(model.b, 60);
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(png);
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".tmp"));
}

TEST_F(SoftwareRendererTest, TexturedGeometryShowsTheBitmap) {
    SoftwareRenderer sw({32, 32});
    auto bitmap = std::make_unique<Bitmap>(8, 8);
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
    log.Clear();
    EXPECT_EQ(Sprite::Load("UI/NoSuchImage"), nullptr);
    EXPECT_FALSE(log.Contains("UI/NoSuchImage"));
}
