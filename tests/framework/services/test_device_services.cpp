/*
 * Runs the device-facing services against simulated devices: vibration, notifications,
 * screenshots, image downloads and the gallery. Most tests add a manager component to a game
 * object, call it, step the engine with Frames and then read what the simulated service recorded.
 * Time is under the test's control, through frames for vibration and a pinned wall clock for
 * notifications; only the downloads wait in real time, on a loopback server. Pictures are compared
 * pixel by pixel with colours placed beforehand.
 */
#include "tests/support/EncodedImage.h"
#include "framework/services/ZuCommon.h"
#include "framework/services/ZuGalleryController.h"
#include "framework/services/ZuScreenShotController.h"
#include "framework/services/ZuSystemNotifyManager.h"
#include "framework/services/ZuVibrationManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/NullRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/RenderTypes.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/services/Services.h"
#include "platform/services/SimulatedGallery.h"
#include "platform/services/SimulatedNotifications.h"
#include "platform/services/SimulatedVibration.h"
#include "tests/platform/net/LoopbackServer.h"
#include "tests/support/EngineFixture.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <sstream>
#include <thread>

namespace ZuSdk {
namespace {

using Rgba = std::array<int, 4>;

// Rows lie pitch bytes apart, which may be more than width * 4, so the row step must use pitch.
// Nothing checks the range: x and y have to lie inside the texture.
Rgba PixelOf(const ZuTexture& t, int x, int y) {
    const auto* p = static_cast<const uint8_t*>(t->surface()->pixels) + y * t->surface()->pitch + x * 4;
    return {p[0], p[1], p[2], p[3]};
}

// Takes the pixels row by row from the top left: i = 2 gives row 1, column 0, and i = 3 gives row
// 1, column 1.
ZuTexture Fixture2x2(const std::array<Rgba, 4>& px) {
    auto bmp = std::make_shared<Engine::Bitmap>(2, 2);
    for (int i = 0; i < 4; ++i) {
        auto* p = static_cast<uint8_t*>(bmp->surface()->pixels) + (i / 2) * bmp->surface()->pitch + (i % 2) * 4;
        for (int k = 0; k < 4; ++k) p[k] = static_cast<uint8_t>(px[static_cast<size_t>(i)][static_cast<size_t>(k)]);
    }
    return bmp;
}

class DeviceServicesTest : public EngineTest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Engine::RegisterRenderTypes();
    }
};

// --- vibration ---

TEST_F(DeviceServicesTest, APatternBuzzesEveryTurnUntilItsTimeIsSpent) {
    auto* vib = Engine::GameObject::Create("Vibration")->AddComponent<ZuVibrationManager>();
    Engine::SimulatedVibration* motor = Engine::Services::SimulatedVibrationService();
    ASSERT_NE(motor, nullptr);
    // The duration counts from the first buzz and not from the call: with 1, 0.5 and 0.3 the buzz
    // at 1.4 is 0.9 after the first and still counts, while 1.7 would be 1.2 after it and is
    // dropped. A turn of zero or less gives a single buzz, and a duration of zero gives none.
    const struct {
        float duration, delayFirst, delayTurn;
        std::vector<double> at; // seconds after the start
    } cases[] = {
        {1, 0, 0.3f, {0, 0.3, 0.6, 0.9}},
        {1, 0.5f, 0.3f, {0.5, 0.8, 1.1, 1.4}},
        {1, 0, 0, {0}}, // no turn: one buzz, never an endless pattern
        {1, 0, -1, {0}},
        {0, 0, 0.3f, {}},
    };
    for (const auto& c : cases) {
        // Drops the buzzes of the previous case, so the times read below belong to this one alone.
        motor->Clear();
        const double start = Engine::Time::unscaledTime();
        vib->StartVibrate(c.duration, c.delayFirst, c.delayTurn);
        // The frames have to outlast the longest pattern, which is over 1.5 seconds after its
        // start, because the manager must be idle on the next line.
        Frames(30);
        EXPECT_FALSE(vib->IsVibrating());
        ASSERT_EQ(motor->times().size(), c.at.size()) << c.delayTurn;
        for (size_t i = 0; i < c.at.size(); ++i) EXPECT_NEAR(motor->times()[i] - start, c.at[i], 0.01) << i;
    }
    vib->StartVibrate(5, 0, 0.3f);
    Frames(5);
    vib->StopVibrate();
    // Counted after the stop, so however many buzzes the first five frames gave, one more in the
    // next ten fails the test.
    const size_t buzzes = motor->times().size();
    Frames(10);
    EXPECT_EQ(motor->times().size(), buzzes) << "stopped";
}

TEST_F(DeviceServicesTest, ASecondManagerRemovesItself) {
    auto* first = Engine::GameObject::Create("A")->AddComponent<ZuVibrationManager>();
    // The Ref turns false once its object is destroyed; a raw pointer would be left dangling and
    // could not be tested.
    Engine::Ref<Engine::GameObject> second = Engine::GameObject::Create("B");
    second->AddComponent<ZuVibrationManager>();
    Frames(1);
    EXPECT_EQ(ZuVibrationManager::Instance(), first);
    EXPECT_FALSE(second) << "the second one destroyed its own object";
}

// --- notifications ---

TEST_F(DeviceServicesTest, EqualNotificationsAreTwoAndSurviveARestart) {
    // With the clock pinned, the difference between the firing time and now is exactly 60 seconds,
    // or 60000 ms, and needs no tolerance.
    Engine::WallClock::Pin(1'800'000'000'000);
    auto* go = Engine::GameObject::Create("Notify");
    auto* notify = go->AddComponent<ZuSystemNotifyManager>();
    Frames(1); // Start: channel, everything cancelled
    Engine::SimulatedNotifications* service = Engine::Services::SimulatedNotificationService();
    ASSERT_NE(service, nullptr);
    ASSERT_EQ(service->channels().size(), 1u);
    EXPECT_EQ(service->channels()[0].id, "zusdk_channel_1");
    EXPECT_EQ(service->channels()[0].name, "ZU Channel 1");

    // All arguments are the same in both calls, so only the id can tell the two notifications
    // apart; neither may replace the other.
    notify->CreateNotification(0, "Gift", "sub", "Come back", "gift-1", 60);
    notify->CreateNotification(0, "Gift", "sub", "Come back", "gift-1", 60);
    ASSERT_EQ(service->notifications().size(), 2u);
    EXPECT_NE(service->notifications()[0].id, service->notifications()[1].id);
    EXPECT_EQ(service->notifications()[0].title, "Gift");
    EXPECT_EQ(service->notifications()[0].text, "Come back");
    EXPECT_EQ(service->notifications()[0].fireAtUnixMs - Engine::WallClock::NowUnixMs(), 60000);

    // A second service opened on the same file plays the restart: it knows only what the first one
    // has already written.
    Engine::SimulatedNotifications reread(service->file());
    EXPECT_EQ(reread.notifications().size(), 2u) << "kept in the data folder";

    EXPECT_FALSE(service->Tap(0)) << "not shown before its time";
    // One second beyond the 60 second delay, so the tap refused above now goes through.
    Engine::WallClock::Advance(61);
    EXPECT_TRUE(service->Tap(0));
    EXPECT_EQ(notify->GetLastRespondedData(), std::optional<std::string>("gift-1"));
    EXPECT_EQ(service->notifications().size(), 1u) << "a tapped notification closes itself";
    // The time since opening is the 61 seconds advanced by hand plus the one frame run before.
    EXPECT_NEAR(notify->GetSecondFromOpenApp(), 61 + kDt, 0.5);

    notify->RemoveAllNotification();
    EXPECT_TRUE(service->notifications().empty());
}

TEST_F(DeviceServicesTest, AnUnreadableNotificationFileReadsAsNone) {
    const auto file = dataDir() / "broken-notifications.json";
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // service opens the file.
    std::ofstream(file) << "{not json";
    Engine::SimulatedNotifications service(file);
    EXPECT_TRUE(service.notifications().empty());
    // A broken file must not block later use: scheduling still hands out a positive id.
    EXPECT_GT(service.Schedule({}), 0);
}

// --- pictures ---

TEST(ScaleTexture, SamplesBilinearlyAtTheTargetFractions) {
    const ZuTexture src =
        Fixture2x2({Rgba{0, 0, 0, 255}, Rgba{200, 0, 0, 255}, Rgba{0, 100, 0, 255}, Rgba{200, 100, 40, 255}});
    const ZuTexture big = ZuScreenShotController::ScaleTexture(src, 4, 4);
    ASSERT_NE(big, nullptr);
    EXPECT_EQ(big->width(), 4);
    // x / 4 of 2 texels: 0 and 0.25 stay on the first, 0.5 is halfway, 0.75 is the second.
    const int row0[] = {0, 0, 100, 200};
    for (int x = 0; x < 4; ++x) EXPECT_EQ(PixelOf(big, x, 0)[0], row0[x]) << x;
    // Halfway in both directions each texel weighs a quarter: red (0 + 200 + 0 + 200) / 4 = 100,
    // green (0 + 0 + 100 + 100) / 4 = 50, blue 40 / 4 = 10.
    EXPECT_EQ(PixelOf(big, 2, 2), (Rgba{100, 50, 10, 255})) << "the centre blends all four";
    EXPECT_EQ(PixelOf(big, 3, 3), (Rgba{200, 100, 40, 255}));

    const ZuTexture one = ZuScreenShotController::ScaleTexture(src, 1, 1);
    ASSERT_NE(one, nullptr);
    // A single target pixel samples at fraction 0, so it is the first texel and not the average of
    // the four.
    EXPECT_EQ(PixelOf(one, 0, 0), (Rgba{0, 0, 0, 255}));
    EXPECT_EQ(ZuScreenShotController::ScaleTexture(src, 0, 3), nullptr);
    EXPECT_EQ(ZuScreenShotController::ScaleTexture(nullptr, 3, 3), nullptr);
}

class PictureTest : public DeviceServicesTest {
protected:
    // Builds a scene with one colour per screen quarter. At 10 pixels per world unit each 1 × 1
    // quad covers 10 × 10 pixels; world y points up, so the quads at y = 0.5 fill the upper half,
    // red on the left and green on the right.
    void SetUp() override {
        DeviceServicesTest::SetUp();
        render = std::make_unique<Engine::RenderSystem>(runtime(),
                                                        std::make_unique<Engine::NullRenderer>(glm::ivec2(20, 20)));
        auto* camGo = Engine::GameObject::Create("Main Camera");
        camGo->transform()->SetPosition({0, 0, -10});
        cam = camGo->AddComponent<Engine::Camera>();
        cam->orthographicSize = 1; // 2 × 2 world units on 20 × 20 pixels
        const struct {
            glm::vec3 at;
            Engine::Color color;
        } quads[] = {{{-0.5f, 0.5f, 0}, {1, 0, 0}},
                     {{0.5f, 0.5f, 0}, {0, 1, 0}},
                     {{-0.5f, -0.5f, 0}, {0, 0, 1}},
                     {{0.5f, -0.5f, 0}, {1, 1, 0}}};
        for (const auto& q : quads) {
            auto* go = Engine::GameObject::Create("Quad");
            go->transform()->SetPosition(q.at);
            auto* shape = go->AddComponent<Engine::ShapeRenderer>();
            shape->shape = Engine::ShapeKind::Rect;
            shape->color = q.color;
            shape->size = {1, 1};
        }
        shooter = Engine::GameObject::Create("Shots")->AddComponent<ZuScreenShotController>();
        Frames(1);
    }
    // The render system was built on the runtime, so it has to go before the base class takes the
    // engine down.
    void TearDown() override {
        render.reset();
        DeviceServicesTest::TearDown();
    }
    std::unique_ptr<Engine::RenderSystem> render;
    Engine::Camera* cam = nullptr;
    ZuScreenShotController* shooter = nullptr;
};

TEST_F(PictureTest, ACutKeepsTheScreensRowOrder) {
    const Rgba red{255, 0, 0, 255}, green{0, 255, 0, 255}, blue{0, 0, 255, 255}, yellow{255, 255, 0, 255};
    const ZuTexture full = shooter->TakePicture(cam);
    ASSERT_NE(full, nullptr);
    EXPECT_EQ(full->width(), 20);
    EXPECT_EQ(PixelOf(full, 2, 2), red) << "top-left on screen is the picture's first row";
    EXPECT_EQ(PixelOf(full, 17, 17), yellow);

    // The middle 10 × 10: its top half red | green, its bottom half blue | yellow.
    const ZuTexture cut = shooter->TakePicture(cam, {5.7f, 5.2f}, {10.9f, 10.5f});
    ASSERT_NE(cut, nullptr);
    // Fractions are cut off and not rounded: 5.7 and 5.2 become 5, 10.9 and 10.5 become 10.
    // Rounding would make the width 11.
    EXPECT_EQ(cut->width(), 10);
    EXPECT_EQ(cut->height(), 10);
    // The cut starts 5 pixels in, so its pixel 1 is screen pixel 6 and its pixel 8 is screen pixel
    // 13, on either side of the border at 10.
    EXPECT_EQ(PixelOf(cut, 1, 1), red);
    EXPECT_EQ(PixelOf(cut, 8, 1), green);
    EXPECT_EQ(PixelOf(cut, 1, 8), blue);
    EXPECT_EQ(PixelOf(cut, 8, 8), yellow);

    // From 15 a width of 10 would reach 25; the picture ends at 20, which leaves 5. A start at 30
    // leaves nothing, and the answer is null.
    const ZuTexture edge = shooter->TakePicture(cam, {15, 15}, {10, 10});
    ASSERT_NE(edge, nullptr);
    EXPECT_EQ(edge->width(), 5) << "clipped to the picture";
    EXPECT_EQ(shooter->TakePicture(cam, {30, 0}, {5, 5}), nullptr);
    EXPECT_EQ(shooter->TakePicture(nullptr), nullptr);
}

// --- downloads ---

TEST_F(DeviceServicesTest, ImageDownloadsAlwaysAnswerOnce) {
    NetTest::LoopbackServer server;
    const std::string png = TestSupport::EncodedImageBytes(3, 2, TestSupport::ImageFormat::Png, 10, 200, 30);
    server.server.Get("/pic.png",
                      [&](const httplib::Request&, httplib::Response& res) { res.set_content(png, "image/png"); });
    // The server answers with success and an image type, so only decoding the body can reveal that
    // this is no picture.
    server.server.Get("/garbage.png", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("<html>not a picture</html>", "image/png");
    });
    ASSERT_TRUE(server.Start());
    auto* gallery = Engine::GameObject::Create("Gallery")->AddComponent<ZuGalleryController>();

    struct Result {
        int calls = 0;
        ZuTexture texture;
        bool ok = false;
    };
    // Only the first address can yield a picture. The others fail in different ways: no such
    // route, an undecodable body and a scheme that is not HTTP. The checks below rely on this
    // order through i == 0.
    const std::string urls[] = {server.Url("/pic.png"), server.Url("/missing.png"), server.Url("/garbage.png"),
                                "ftp://127.0.0.1/pic.png"};
    // Sized up front and never resized, because the callbacks write into the elements by index
    // while the downloads run.
    std::vector<Result> direct(4), viaGallery(4);
    for (size_t i = 0; i < 4; ++i) {
        ZuCommon::DownloadImageFromURL(urls[i], [&direct, i](ZuTexture t) {
            ++direct[i].calls;
            direct[i].texture = std::move(t);
        });
        gallery->IEWaitToGetImage(urls[i], [&viaGallery, i](bool ok, ZuTexture t) {
            ++viaGallery[i].calls;
            viaGallery[i].ok = ok;
            viaGallery[i].texture = std::move(t);
        });
    }
    // The deadline keeps a callback that never comes from hanging the test; the call counts below
    // then report it.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(8);
    auto all = [&] {
        for (size_t i = 0; i < 4; ++i)
            if (direct[i].calls == 0 || viaGallery[i].calls == 0) return false;
        return true;
    };
    while (!all() && std::chrono::steady_clock::now() < until) {
        Frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // The loop ends at the first answer of each download, so a few more frames give a wrong second
    // answer the chance to show up in the counts.
    Frames(3);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(direct[i].calls, 1) << urls[i];
        EXPECT_EQ(viaGallery[i].calls, 1) << urls[i];
        EXPECT_EQ(direct[i].texture != nullptr, i == 0) << urls[i];
        EXPECT_EQ(viaGallery[i].ok, i == 0) << urls[i];
        EXPECT_EQ(viaGallery[i].texture != nullptr, i == 0) << urls[i];
    }
    ASSERT_NE(direct[0].texture, nullptr);
    EXPECT_EQ(direct[0].texture->width(), 3);
    EXPECT_EQ(direct[0].texture->height(), 2);
}

// Both callbacks have run by the time the calls return, as the answers are compared without a
// frame in between. The null texture is answered with false before it reaches the service, which
// is why only one request is recorded.
TEST_F(DeviceServicesTest, TheGalleryStandInSavesNothingAndSaysSo) {
    auto* gallery = Engine::GameObject::Create("Gallery")->AddComponent<ZuGalleryController>();
    gallery->folderName = "Dino";
    std::vector<bool> answers;
    gallery->SaveImageToGallery(Fixture2x2({}), "shot", "png", [&](bool saved) { answers.push_back(saved); });
    gallery->SaveImageToGallery(nullptr, "none", "png", [&](bool saved) { answers.push_back(saved); });
    EXPECT_EQ(answers, (std::vector<bool>{false, false}));
    Engine::SimulatedGallery* stand = Engine::Services::SimulatedGalleryService();
    ASSERT_NE(stand, nullptr);
    ASSERT_EQ(stand->requests().size(), 1u);
    EXPECT_EQ(stand->requests()[0].album, "Dino");
    EXPECT_EQ(stand->requests()[0].fileName, "shot.png");
}

} // namespace
} // namespace ZuSdk
