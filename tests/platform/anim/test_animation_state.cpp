// Animation state: looping and one-shot playback, time scale, curves, cross-fades,
// attachment switches and unknown names.

#include "AnimTestSupport.h"

#include "platform/anim/AnimationState.h"
#include "platform/engine/Log.h"

#include <optional>

using namespace Engine;

namespace {

// Plays the arm skeleton's animations and compares the resulting pose with values worked out by
// hand. SetAnimation puts an animation on a track, Update moves its time on, and Apply writes the
// result into the pose, so a pose is stale until Apply runs. Each test gets fresh data, state and
// pose from SetUp.
class State : public ::testing::Test {
protected:
    void SetUp() override {
        mute_.emplace();
        data = AnimTest::ArmSkeleton();
        state = AnimationState(data);
        // Without a mix time a switch takes effect at once, so the angles are exact. The
        // cross-fade test sets its own.
        state.mixDuration = 0;
        pose = SkeletonPose(data);
    }
    void TearDown() override { mute_.reset(); }
    std::optional<ConsoleMute> mute_;

    // Applies first, so the angle belongs to the current time. Bone 0 is the root and bone 1 the
    // arm.
    float ArmAngle() {
        state.Apply(pose);
        return pose.bones[1].rotation;
    }

    std::shared_ptr<SkeletonData> data;
    AnimationState state;
    SkeletonPose pose;
};

struct TimeCase {
    const char* anim;
    bool loop;
    float timeScale;
    float seconds;
    float angle;
};

class StateTimes : public State, public ::testing::WithParamInterface<TimeCase> {};

} // namespace

TEST_P(StateTimes, PosesTheArm) {
    const TimeCase& c = GetParam();
    state.timeScale = c.timeScale;
    ASSERT_TRUE(state.SetAnimation(0, c.anim, c.loop));
    state.Update(c.seconds);
    EXPECT_NEAR(ArmAngle(), c.angle, 1e-3f);
}

// Turn goes from 0 to 90 degrees in 1 s. Looping for 1.25 s leaves 0.25 s, which gives 22.5, and
// ease-in at half time gives 0.5 × 0.5 × 90 = 22.5.
INSTANTIATE_TEST_SUITE_P(Cases, StateTimes,
                         ::testing::Values(TimeCase{"Turn", true, 1, 0.5f, 45},      // linear
                                           TimeCase{"Turn", true, 1, 1.25f, 22.5f},  // wraps round
                                           TimeCase{"Turn", false, 1, 1.25f, 90},    // holds the last frame
                                           TimeCase{"Turn", true, 2, 0.25f, 45},     // twice as fast
                                           TimeCase{"Turn", false, 0.5f, 1.0f, 45},  // half speed
                                           TimeCase{"Turn", true, 0, 5.0f, 0},       // stopped
                                           TimeCase{"Step", true, 1, 0.99f, 0},      // holds until the next key
                                           TimeCase{"Ease", true, 1, 0.5f, 22.5f})); // quadratic ease-in

TEST_F(State, OneShotReportsCompletionOnceAndLoopsNever) {
    std::vector<std::string> done;
    state.onComplete = [&](int track, const std::string& name) { done.push_back(std::to_string(track) + name); };
    state.SetAnimation(0, "Turn", false);
    state.SetAnimation(2, "Grab", true);
    state.Update(0.6f);
    EXPECT_TRUE(done.empty());
    // Turn passes its 1 s end here, at 1.2 s, and the third update must not report it again. Grab
    // has passed its 0.5 s end since the first update, without a report because it loops.
    state.Update(0.6f);
    state.Update(0.6f);
    EXPECT_EQ(done, std::vector<std::string>{"0Turn"});
    EXPECT_TRUE(state.GetCurrent(0)->completed);
    EXPECT_FALSE(state.GetCurrent(2)->completed);
}

TEST_F(State, CompletionHandlerMayStartTheNextAnimation) {
    state.onComplete = [&](int track, const std::string&) { state.SetAnimation(track, "Turn", true); };
    state.SetAnimation(0, "Grab", false);
    // Reaches the end of Grab exactly, so the handler replaces the track's animation while Update
    // is still running. The new one starts at 0.
    state.Update(0.5f);
    ASSERT_TRUE(state.GetCurrent(0));
    EXPECT_EQ(state.GetCurrent(0)->animation->name, "Turn");
    EXPECT_FLOAT_EQ(state.GetCurrent(0)->time, 0.0f);
}

TEST_F(State, UnknownAnimationIsLoggedAndKeepsTheTrack) {
    state.SetAnimation(0, "Turn", true);
    state.Update(0.5f);
    LogCapture log;
    EXPECT_EQ(state.SetAnimation(0, "Run", true), nullptr);
    EXPECT_TRUE(log.Contains("no animation 'Run' (it has Turn, Step, Ease, Grab, Fade); track 0 unchanged"))
        << log.Text();
    // The failed call leaves Turn at 0.5 s, halfway to 90.
    EXPECT_NEAR(ArmAngle(), 45, 1e-3f);
}

TEST_F(State, AttachmentSwitchesAreStepped) {
    state.SetAnimation(0, "Grab", true);
    state.Update(0.2f);
    state.Apply(pose);
    EXPECT_EQ(pose.slots[0].attachment, 0);
    // The time is now 0.3 s, past the key at 0.25 that switches to "fist".
    state.Update(0.1f);
    state.Apply(pose);
    EXPECT_EQ(pose.slots[0].attachment, 1);
}

TEST_F(State, HigherTracksOverrideWhatTheyKeyAndClearingRestores) {
    state.SetAnimation(0, "Turn", true);
    state.SetAnimation(1, "Step", true);
    state.Update(0.5f);
    EXPECT_NEAR(ArmAngle(), 0, 1e-3f); // track 1 holds its first key
    // Turn kept advancing below track 1, so its 45 degrees show as soon as that track is cleared,
    // without another Update.
    state.ClearTrack(1);
    EXPECT_NEAR(ArmAngle(), 45, 1e-3f);
    state.ClearTracks();
    EXPECT_NEAR(ArmAngle(), 0, 1e-3f); // the setup pose
}

TEST_F(State, SwitchingCrossFadesOverTheMixDuration) {
    state.mixDuration = 0.2f;
    // Played once, so that it holds 90 at its end, where a looping one would wrap round.
    state.SetAnimation(0, "Turn", false);
    state.Update(1.0f);                  // arm at 90
    state.SetAnimation(0, "Step", true); // holds 0
    // Half of the 0.2 s mix has passed, which weighs 90 and 0 equally and gives 45.
    state.Update(0.1f);
    EXPECT_NEAR(ArmAngle(), 45, 1e-3f); // halfway between the old pose and the new
    state.Update(0.1f);
    EXPECT_NEAR(ArmAngle(), 0, 1e-3f);
}
