/*
 * Runs the banner strip with the web downloader in place of a fake, against a loopback server that
 * knows one of the two requested pictures. The banner gets its images and loading objects while
 * inactive, is then activated and given the addresses, and frames are stepped until the downloads
 * have settled. The result is checked on screen state and on stored files.
 */
#include "tests/support/EncodedImage.h"
#include "tests/platform/net/LoopbackServer.h"
#include "tests/support/EngineFixture.h"

#include "framework/services/FileHelper.h"
#include "framework/services/ZuCommon.h"
#include "framework/ui/FrameworkUiTypes.h"
#include "framework/ui/ZuBannerSlide.h"
#include "platform/engine/GameObject.h"
#include "platform/render/RenderTypes.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiTypes.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace ZuSdk {
namespace {

class BannerDownloadTest : public EngineTest::EngineFixture {
protected:
    void SetUp() override {
        // The component types are registered before the base fixture sets up the engine.
        Engine::RegisterRenderTypes();
        Engine::RegisterUiTypes();
        RegisterFrameworkUiTypes();
        EngineFixture::SetUp();
        ZuBannerSlide::SetImageFetcher(ZuCommon::DownloadImageBytes);
    }
    void TearDown() override {
        // The fetcher is static and outlives the test, so it is cleared to keep web access out of
        // later tests.
        ZuBannerSlide::SetImageFetcher({});
        EngineFixture::TearDown();
    }
};

// The game's fetcher: a downloaded banner shows and is stored under its file name; a missing
// one keeps its loading look and stores nothing.
TEST_F(BannerDownloadTest, BannersComeOverTheWeb) {
    NetTest::LoopbackServer server;
    const std::string png = TestSupport::EncodedImageBytes(4, 2);
    // Only this path has a handler; httplib answers the other address with 404, which is the
    // failed download.
    server.server.Get("/b/one.png",
                      [&](const httplib::Request&, httplib::Response& res) { res.set_content(png, "image/png"); });
    ASSERT_TRUE(server.Start());

    auto* root = Engine::GameObject::CreateWith<Engine::RectTransform>("Banner");
    // Kept inactive until the lists below are filled, so the banner does not start half wired.
    root->SetActive(false);
    auto* strip = Engine::GameObject::CreateWith<Engine::RectTransform>("Strip", root->transform());
    auto* banner = root->AddComponent<ZuBannerSlide>();
    banner->goImgBanner = strip;
    banner->delayFirst = 1000;
    for (int i = 0; i < 2; ++i) {
        auto* img =
            Engine::GameObject::CreateWith<Engine::RectTransform>("Img" + std::to_string(i), strip->transform());
        // Image and loading object are paired by index: entry 0 belongs to the first address,
        // entry 1 to the second.
        banner->imgBanners.emplace_back(img->AddComponent<Engine::Image>());
        banner->goLoadings.emplace_back(
            Engine::GameObject::CreateWith<Engine::RectTransform>("Loading" + std::to_string(i), img->transform()));
    }
    root->SetActive(true);
    banner->Init({server.Url("/b/one.png"), server.Url("/b/missing.png")});

    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (banner->texBanners.empty() && std::chrono::steady_clock::now() < until) {
        Frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // The loop above ends at the first texture. The extra frames and the pause let the failing
    // download finish too, so the checks on it are not made too early.
    Frames(10);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    Frames(10);
    ASSERT_EQ(banner->texBanners.size(), 1u);
    EXPECT_EQ(banner->texBanners[0]->width(), 4);
    EXPECT_FALSE(banner->goLoadings[0]->activeSelf());
    EXPECT_TRUE(banner->goLoadings[1]->activeSelf()) << "a failed download keeps the loading look";
    EXPECT_TRUE(FileHelper::CheckFileExists("one.png"));
    EXPECT_FALSE(FileHelper::CheckFileExists("missing.png"));
    server.Stop();
}

} // namespace
} // namespace ZuSdk
