// The automation command `ads grant|decline|fail` and the "ads" dump section.

#include "apps/dino/automation/AdsCommands.h"
#include "apps/dino/automation/Command.h"
#include "apps/dino/automation/ScriptRunner.h"
#include "apps/dino/automation/StateDump.h"
#include "platform/services/Services.h"
#include "platform/services/SimulatedAdMediation.h"
#include "support/EngineFixture.h"

using namespace Dino;

// Registers the built-in and the ads commands in one registry and hands the dump to the ads
// commands, so a test can load a script, tick it and read the result back as JSON.
class AdsCommandTest : public EngineTest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        AddBuiltinCommands(registry);
        AddAdsCommands(registry, dump);
    }
    CommandRegistry registry;
    StateDump dump;
};

TEST_F(AdsCommandTest, BadArgumentsFailBeforeTheRun) {
    for (const std::string line : {"ads", "ads maybe", "ads grant now"}) {
        ScriptRunner runner;
        // Load itself has to fail: the runner is never ticked here, so wrong arguments must be
        // caught while the script is read.
        EXPECT_FALSE(runner.Load("t.dino", line + "\n", registry)) << line;
        EXPECT_NE(runner.error().find("ads grant|decline|fail"), std::string::npos) << line;
    }
}

TEST_F(AdsCommandTest, DecidesTheAdThatIsUpAndShowsInTheDump) {
    auto* ads = Engine::Services::SimulatedAds();
    ads->SetPresenter(std::make_unique<Engine::HeadlessAdPresenter>(false));
    std::vector<Engine::AdEventType> events;
    // Records the event types in order of arrival; the checks at the end read this list from its
    // back.
    ads->AddListener([&](const Engine::AdEvent& e) { events.push_back(e.type); });
    ads->Initialize("key");
    // Initialising and loading take frames to finish, so each wait comes before the step that
    // depends on it.
    Frames(6);
    ads->Load(Engine::AdFormat::Rewarded, "r");
    Frames(11);
    ads->Show(Engine::AdFormat::Rewarded, "r", "LGoodJob_BtGetMore");
    Frames(1);
    EXPECT_EQ(dump.Build()["ads"]["showing"]["placement"], "LGoodJob_BtGetMore");
    EXPECT_EQ(dump.Build()["ads"]["inputBlocked"], true);

    ScriptRunner runner;
    ASSERT_TRUE(runner.Load("t.dino", "ads grant\n", registry));
    CommandContext ctx{runtime(), dump};
    runner.Tick(ctx);
    EXPECT_TRUE(runner.finished());
    Frames(1);
    EXPECT_FALSE(ads->IsShowing());
    EXPECT_EQ(events.back(), Engine::AdEventType::Hidden);
    // The reward has to come directly before the hiding, so a listener hears of the grant before
    // it hears that the ad is gone.
    EXPECT_EQ(events[events.size() - 2], Engine::AdEventType::Reward);
    EXPECT_TRUE(dump.Build()["ads"]["showing"].is_null());
}

// The lines cover a missing format, a format the command does not take, a missing placement and
// one word too many.
TEST_F(AdsCommandTest, ShowRejectsBadFormsBeforeTheRun) {
    for (const std::string line :
         {"ads show", "ads show banner here", "ads show interstitial", "ads show rewarded a b"}) {
        ScriptRunner runner;
        EXPECT_FALSE(runner.Load("t.dino", line + "\n", registry)) << line;
        EXPECT_NE(runner.error().find("ads show interstitial|rewarded PLACEMENT"), std::string::npos) << line;
    }
}

TEST_F(AdsCommandTest, ShowInitialisesLoadsAndOpensTheAdThenRefusesASecond) {
    auto* ads = Engine::Services::SimulatedAds();
    ads->SetPresenter(std::make_unique<Engine::HeadlessAdPresenter>(false));
    ScriptRunner runner;
    ASSERT_TRUE(runner.Load("t.dino", "ads show rewarded LGoodJob_BtGetMore\nads show interstitial again\n", registry));
    CommandContext ctx{runtime(), dump};
    // Ends as soon as the ad is up, which leaves the second script line for the Tick after the
    // checks. A script failure also ends it, and 100 frames bound the wait if the ad never opens.
    for (int i = 0; i < 100 && !ads->IsShowing() && !runner.failed(); ++i) {
        runner.Tick(ctx);
        runtime().Frame();
    }
    ASSERT_TRUE(ads->IsShowing());
    EXPECT_EQ(dump.Build()["ads"]["showing"]["format"], Engine::ToString(Engine::AdFormat::Rewarded));
    EXPECT_EQ(dump.Build()["ads"]["showing"]["placement"], "LGoodJob_BtGetMore");
    // Runs the interstitial line while the rewarded ad is still showing, so it has to be refused.
    runner.Tick(ctx);
    EXPECT_TRUE(runner.failed());
    EXPECT_NE(runner.error().find("an ad is already up"), std::string::npos);
}
