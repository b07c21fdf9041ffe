/*
 * Checks the loading overlay that the layer controller shows and hides, above all its
 * fifteen-second auto-hide. The tests call ShowLoading, HideLoading or HideAllLayer on the
 * controller, let time pass through Run, then read IsLayerLoadingActive and the callback counter.
 * Run rounds the seconds to the nearest whole frame, so the checks stay a few tenths of a second
 * away from the limit.
 */
#include "tests/framework/ui/LayerFixture.h"

#include "framework/ui/ZuLoading.h"
#include "platform/engine/Time.h"

#include <gtest/gtest.h>

namespace ZuSdk::LayerTest {
namespace {

// A controller whose layerLoading is an overlay object under the UI root, inactive at start.
// The game is paused throughout: the auto-hide counts real time.
class LoadingTest : public LayerFixture {
protected:
    void SetUp() override {
        LayerFixture::SetUp();
        auto* go = Engine::GameObject::CreateWith<Engine::RectTransform>("Loading", controller->transform());
        go->SetActive(false);
        loading = go->AddComponent<ZuLoading>();
        controller->layerLoading = loading;
        Engine::Time::SetTimeScale(0);
        Frames(1);
    }

    // Runs `seconds` of frame time.
    void Run(double seconds) { Frames(static_cast<int>(seconds / kDt + 0.5)); }

    // Owned by the scene object made in SetUp. It is kept here so a test can still look at the
    // overlay after clearing controller->layerLoading.
    ZuLoading* loading = nullptr;
    int callbacks = 0;
};

TEST_F(LoadingTest, HidesItselfAfterFifteenRealSecondsThenCallsBack) {
    controller->ShowLoading(true, [this] { ++callbacks; });
    EXPECT_TRUE(controller->IsLayerLoadingActive());
    // 14.8 s is just short of the limit; the 0.4 s further down brings the total to 15.2 s, just
    // past it. The last 20 s would reveal a timer that fires a second time.
    Run(14.8);
    EXPECT_TRUE(controller->IsLayerLoadingActive());
    EXPECT_EQ(callbacks, 0);
    Run(0.4);
    EXPECT_FALSE(controller->IsLayerLoadingActive());
    EXPECT_EQ(callbacks, 1);
    Run(20);
    EXPECT_EQ(callbacks, 1);
}

TEST_F(LoadingTest, PlainShowLoadingAutoHides) {
    controller->ShowLoading();
    Run(14.8);
    EXPECT_TRUE(controller->IsLayerLoadingActive());
    Run(0.4);
    EXPECT_FALSE(controller->IsLayerLoadingActive());
}

TEST_F(LoadingTest, HidingEarlyCancelsTheAutoHideAndItsCallback) {
    controller->ShowLoading(true, [this] { ++callbacks; });
    Run(5);
    controller->HideLoading();
    EXPECT_FALSE(controller->IsLayerLoadingActive());
    Run(20);
    // The callback was due at 15 s and 25 s have passed by now, so zero means that hiding dropped
    // the callback along with the timer.
    EXPECT_EQ(callbacks, 0);
    // Shown again without auto-hide: stays until hidden, the old timer does not come back.
    controller->ShowLoading(false, [this] { ++callbacks; });
    Run(30);
    EXPECT_TRUE(controller->IsLayerLoadingActive());
    EXPECT_EQ(callbacks, 0);
}

TEST_F(LoadingTest, ShowingAgainRestartsTheFifteenSeconds) {
    controller->ShowLoading(true, [this] { callbacks += 1; });
    Run(10);
    // The different increments tell the callbacks apart: 10 means just the second one ran, 11
    // would mean both and 1 just the first.
    controller->ShowLoading(true, [this] { callbacks += 10; });
    Run(14.8);
    EXPECT_TRUE(controller->IsLayerLoadingActive()) << "25 s after the first show, 15 after the second";
    Run(0.4);
    EXPECT_FALSE(controller->IsLayerLoadingActive());
    EXPECT_EQ(callbacks, 10) << "only the latest callback runs";
}

TEST_F(LoadingTest, ACallbackMayShowTheOverlayAgain) {
    controller->ShowLoading(true, [this] {
        ++callbacks;
        // The overlay must already be hidden when the callback runs. If the hide came after it,
        // this new show would be undone and the final check would fail.
        controller->ShowLoading(false, nullptr);
    });
    Run(15.2);
    EXPECT_EQ(callbacks, 1);
    EXPECT_TRUE(controller->IsLayerLoadingActive());
}

TEST_F(LoadingTest, HideAllLayerTakesTheOverlayDownWithoutItsCallback) {
    controller->ShowLoading(true, [this] { ++callbacks; });
    controller->HideAllLayer();
    EXPECT_FALSE(controller->IsLayerLoadingActive());
    Run(20);
    EXPECT_EQ(callbacks, 0);
}

TEST_F(LoadingTest, WithoutAnOverlayTheOperationsDoNothing) {
    controller->layerLoading = nullptr;
    controller->ShowLoading();
    controller->HideLoading();
    EXPECT_FALSE(controller->IsLayerLoadingActive());
    EXPECT_FALSE(loading->gameObject()->activeSelf());
}

} // namespace
} // namespace ZuSdk::LayerTest
