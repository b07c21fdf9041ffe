/*
 * Checks when a request for an open ad is granted, and how the helper schedules ad calls over
 * frames. Requests go through the static ZuAdsSdk entry point to a fake manager that counts what
 * it shows, so a test can tell a refusal from an ad that really ran. The request count, the time
 * stamps and the removed-ads flag are static state shared by the SDK and the helper, and the tests
 * set them directly to isolate one rule. Time moves only by stepping frames.
 */
#include "tests/framework/app/ConfigFixture.h"

#include "framework/app/ZuAdsHelper.h"
#include "framework/app/ZuAdsSdk.h"
#include "framework/app/ZuRemoteConfig.h"
#include "platform/engine/Time.h"

#include <gtest/gtest.h>

namespace ZuSdk::AppTest {
namespace {

// Counts the open ads it showed.
class CountingAds : public ZuIAdsManager {
public:
    // Answers before returning, which lets Ask() read the result straight after the request
    // without stepping a frame.
    void ShowOpenAd(std::function<void(bool)> onClosed) override {
        ++shown;
        onClosed(true);
    }
    bool IsOpenAdReady() override { return ready; }
    int shown = 0;
    bool ready = true;
};

class AdsLayerTest : public ConfigFixture {
protected:
    void SetUp() override {
        ConfigFixture::SetUp();
        ZuAdsSdk::InitAds();
        ads = std::make_shared<CountingAds>();
        // Must follow InitAds(), which installs a manager of its own and would replace this one.
        // The fixture keeps a second reference so that tests can read the counter.
        ZuAdsSdk::s_adsManager = ads;
    }
    // Asks for an open ad; the answer it got.
    static bool Ask() {
        bool answer = false, called = false;
        ZuAdsSdk::ShowOpenAd(
            [&](bool shown) {
                answer = shown;
                called = true;
            },
            "test");
        EXPECT_TRUE(called) << "every request is answered";
        return answer;
    }
    // Advances unscaled game time by `seconds` of frames.
    void Seconds(double seconds) { Frames(static_cast<int>(seconds / kDt + 0.5)); }
    ZuAdsHelper* MakeHelper() { return Engine::GameObject::Create("ZuAdsHelper")->AddComponent<ZuAdsHelper>(); }

    std::shared_ptr<CountingAds> ads;
};

TEST_F(AdsLayerTest, TheFirstRequestOfAnInstallationIsRefusedAndCountedAtOnce) {
    EXPECT_FALSE(Ask());
    EXPECT_EQ(ZuAdsSdk::s_openAdCount, 1);
    EXPECT_EQ(Engine::Settings::GetInt(ZuAdsSdk::kOpenAdsCountKey), 1);
    EXPECT_FALSE(Engine::Settings::IsDirty()) << "saved at once";
    EXPECT_TRUE(Ask()) << "the next one passes the start rule";
    EXPECT_EQ(ads->shown, 1);
    EXPECT_EQ(Engine::Journal::Get("ad", "test"), 2) << "refused requests count too";

    // The expected 1 has to come from the stored setting, since Reset() and InitAds() play the
    // part of a new process.
    ZuAdsSdk::Reset();
    ZuAdsSdk::InitAds();
    EXPECT_EQ(ZuAdsSdk::s_openAdCount, 1) << "read back at the next start";
}

TEST_F(AdsLayerTest, OpenAdsAreThirtySecondsOfUnscaledTimeApart) {
    // A count of 1 gets past the rule that refuses the very first request, so only the time since
    // the last ad decides here.
    ZuAdsSdk::s_openAdCount = 1;
    Engine::Time::SetTimeScale(0); // a paused game still counts real time
    EXPECT_TRUE(Ask());
    // The refusal at 29 s must not restart the wait: 29 + 1.1 = 30.1 s after the first ad, the
    // next request passes.
    Seconds(29);
    EXPECT_FALSE(Ask());
    Seconds(1.1);
    EXPECT_TRUE(Ask());
    EXPECT_EQ(ads->shown, 2);
    Engine::Time::SetTimeScale(1);
}

TEST_F(AdsLayerTest, AnInterstitialBlocksOpenAdsForThirtySeconds) {
    ZuAdsSdk::s_openAdCount = 1;
    // Stamped with unscaled time, the clock the 30 s rule is measured on. The count staying at 1
    // shows that this rule is checked ahead of the start rule.
    ZuAdsSdk::s_lastTimeShowInter = static_cast<float>(Engine::Time::unscaledTime());
    EXPECT_FALSE(Ask());
    EXPECT_EQ(ZuAdsSdk::s_openAdCount, 1) << "the start rule was not consulted";
    Seconds(30.1);
    EXPECT_TRUE(Ask());
}

TEST_F(AdsLayerTest, RemovedAdsCountAsShownWithoutShowing) {
    // The flag is looked at before the start rule and the manager: the caller hears true, yet
    // neither counter moves.
    ZuAdsSdk::_isRemoveAds = true;
    EXPECT_TRUE(Ask());
    EXPECT_EQ(ads->shown, 0);
    EXPECT_EQ(ZuAdsSdk::s_openAdCount, 0);
}

TEST_F(AdsLayerTest, TheDebugManagerIsAlwaysReadyAndShowsAtOnce) {
    ZuAdsSdk::InitAds();
    EXPECT_TRUE(ZuAdsSdk::IsOpenAdReady());
    bool result = false;
    ZuAdsSdk::s_adsManager->ShowOpenAd([&](bool shown) { result = shown; });
    EXPECT_TRUE(result);
}

TEST_F(AdsLayerTest, DelayedCallsRunOnRealTimeAndARestartCancelsTheFirst) {
    ZuAdsHelper* helper = MakeHelper();
    Frames(1);
    EXPECT_TRUE(helper->initialized);
    std::vector<std::string> ran;
    Engine::Time::SetTimeScale(0);
    // Both calls use the one interstitial slot, so the second request replaces the first. After
    // 0.8 s only the 0.5 s reward call is due; after 0.8 + 0.5 = 1.3 s the surviving 1 s call has
    // run as well.
    helper->InterAdRequest(1, [&] { ran.push_back("inter first"); });
    helper->InterAdRequest(1, [&] { ran.push_back("inter second"); });
    helper->RewardAdDelayCall(0.5f, [&] { ran.push_back("reward"); });
    helper->OpenAdsDelayCall(0.5f, [&] { ran.push_back("open"); });
    helper->OpenAdsStopDelayCall();
    Seconds(0.8);
    EXPECT_EQ(ran, (std::vector<std::string>{"reward"}));
    Seconds(0.5);
    EXPECT_EQ(ran, (std::vector<std::string>{"reward", "inter second"}));
    EXPECT_FALSE(helper->ieWaitInterAdRequest) << "the slot is empty again";
    Engine::Time::SetTimeScale(1);
}

TEST_F(AdsLayerTest, TheOpenAdLoopRetriesEveryFrameUntilOneIsShown) {
    ZuAdsHelper* helper = MakeHelper();
    ads->ready = false;
    helper->StartWaitUntilShowOpenAds();
    Frames(3);
    EXPECT_EQ(ads->shown, 0);
    EXPECT_EQ(ZuAdsSdk::s_openAdCount, 0) << "nothing asked while no ad is ready";
    ads->ready = true;
    // Several frames are needed because the first pass only raises the count from 0 to 1 and is
    // refused; a later pass shows the ad and ends the loop.
    Frames(4);
    EXPECT_EQ(ZuAdsSdk::s_openAdCount, 1) << "the first pass was refused by the start rule";
    EXPECT_EQ(ads->shown, 1) << "a later frame showed one";
    EXPECT_FALSE(helper->ieWaitUltilShowAds);
    EXPECT_FALSE(ZuAdsHelper::lockOpenAd);
    Frames(3);
    EXPECT_EQ(ads->shown, 1) << "the loop ended";
}

TEST_F(AdsLayerTest, WithRemovedAdsTheLoopEndsAfterOnePass) {
    ZuAdsHelper* helper = MakeHelper();
    // A request with ads removed is answered true, which the loop takes as shown, so the journal
    // holds a single request.
    ZuAdsSdk::_isRemoveAds = true;
    helper->StartWaitUntilShowOpenAds();
    Frames(3);
    EXPECT_FALSE(helper->ieWaitUltilShowAds);
    EXPECT_EQ(Engine::Journal::Get("ad", "open_app"), 1);
}

TEST_F(AdsLayerTest, ASecondHelperDestroysItself) {
    ZuAdsHelper* first = MakeHelper();
    MakeHelper();
    Frames(1);
    EXPECT_EQ(ZuAdsHelper::Instance(), first);
}

} // namespace
} // namespace ZuSdk::AppTest
