// The model sheet drawn with the shared pose cache equals the one drawn without it, within
// what sampling the animations at 60 frames a second can move: no channel of any pixel more
// than 16/255 apart, and at most 0.1 % of the pixels more than 2/255 apart. (The sheet's
// moments fall on that grid, so today the two are identical.)

#include "apps/dino/CommandLine.h"
#include "apps/dino/GameSetup.h"
#include "apps/dino/ModelSheet.h"
#include "apps/dino/Presentation.h"
#include "platform/anim/PoseCache.h"
#include "platform/engine/AppHost.h"
#include "platform/engine/Runtime.h"
#include "support/EngineFixture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;

// Draws the sheet in a runtime of its own (the sheet fills the active scene) and reads it back.
Surface DrawSheet(const std::filesystem::path& dir, bool cache) {
    Engine::PoseCache::Shared().Clear();
    Engine::PoseCache::Shared().SetEnabled(cache);
    Dino::AppOptions options;
    options.headless = true;
    options.assetsDir = DINO_TEST_ASSETS;
    options.dataDir = dir / (cache ? "cached" : "plain");
    std::filesystem::create_directories(options.dataDir);
    Engine::AppHost host(Engine::AppHostConfig{.headless = true});
    EXPECT_TRUE(host.ok()) << host.error();
    Engine::RuntimeConfig config;
    config.assetsDir = options.assetsDir;
    config.dataDir = options.dataDir;
    config.fixedFrameTime = 1.0f / 60.0f;
    Engine::Runtime runtime(config);
    Dino::RegisterAllTypes();
    Dino::Presentation presentation(runtime, host, options);
    const auto file = dir / (cache ? "cached.png" : "plain.png");
    std::string error;
    EXPECT_TRUE(Dino::ModelSheet::Write(runtime, presentation, file, error)) << error;
    runtime.Quit();
    Engine::PoseCache::Shared().SetEnabled(true);
    Surface loaded(IMG_Load(file.string().c_str()));
    return Surface(loaded ? SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0) : nullptr);
}

} // namespace

TEST(ModelSheetCache, TheCachedSheetMatchesTheUncachedOne) {
    const auto dir = EngineTest::MakeTempFolder("dino-sheet");
    const Surface cached = DrawSheet(dir, true);
    const Surface plain = DrawSheet(dir, false);
    ASSERT_TRUE(cached && plain);
    ASSERT_EQ(cached->w, plain->w);
    ASSERT_EQ(cached->h, plain->h);
    int worst = 0;
    size_t off = 0;
    const size_t pixels = static_cast<size_t>(cached->w) * static_cast<size_t>(cached->h);
    for (int y = 0; y < cached->h; ++y) {
        const auto* a = static_cast<const uint8_t*>(cached->pixels) + y * cached->pitch;
        const auto* b = static_cast<const uint8_t*>(plain->pixels) + y * plain->pitch;
        for (int x = 0; x < cached->w * 4; x += 4) {
            int d = 0;
            for (int k = 0; k < 4; ++k) d = std::max(d, std::abs(int(a[x + k]) - int(b[x + k])));
            worst = std::max(worst, d);
            if (d > 2) ++off;
        }
    }
    EXPECT_LE(worst, 16);
    EXPECT_LE(off, pixels / 1000) << off << " of " << pixels << " pixels differ by more than 2/255";
    std::filesystem::remove_all(dir);
}
