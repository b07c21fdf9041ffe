// Music: fades on real time, switches and their way back, the switches and the music volume.
// Frames are 0.1 s, so ten frames are one fade.

#include "AudioFixture.h"

#include "platform/engine/Log.h"
#include "platform/engine/Settings.h"
#include "platform/engine/Time.h"

#include <gtest/gtest.h>

namespace ZuSdk::AudioTest {
namespace {

// Checks the controller's music by stepping fades frame by frame and reading the clip, volume and
// playing state of its one music source. SetUp supplies three clips, a controller and that source;
// a test then asks for music, stops it or flips a switch, and moves time with Frames. Expected
// volumes follow from the frame count: at full volume 0.6 a frame is worth 0.06, so five frames of
// a fade give 0.3. A switch is two fades on the same source, out and then in, so it takes twenty
// frames.
class MusicTest : public AudioFixture {
protected:
    void SetUp() override {
        AudioFixture::SetUp();
        // Short clips stand in for the music (cheaper to load): the music source loops any clip.
        a = Clip("sfx_win");
        b = Clip("sfx_reward");
        c = Clip("sfx_dino");
        // A missing clip ends SetUp here, and GoogleTest then skips the test body, so it does not
        // run with audio and music still null.
        ASSERT_TRUE(a && b && c);
        audio = NewController();
        music = audio->MusicSource();
    }

    // A playing at full music volume, its fade-in over.
    void PlayAFully() {
        audio->PlayMusic(a);
        Frames(10);
        // A fatal failure here leaves only this helper; the test is marked as failed but its body
        // goes on.
        ASSERT_FLOAT_EQ(music->volume(), ZuAudioController::musicVolume);
    }

    Engine::AudioClipRef a, b, c;
    ZuAudioController* audio = nullptr;
    Engine::AudioSource* music = nullptr;
};

TEST_F(MusicTest, StartFadesInOverOneSecondOfRealTimeEvenWhenPaused) {
    Engine::Time::SetTimeScale(0); // a popup pauses the game; the music still fades
    audio->PlayMusic(a);
    EXPECT_EQ(NameOf(music->clip()), NameOf(a));
    EXPECT_TRUE(music->isPlaying());
    EXPECT_TRUE(music->loop());
    EXPECT_FLOAT_EQ(music->volume(), 0.0f);
    Frames(5);
    // Half of the ten-frame fade: 0.6 * 5/10 = 0.3, with a tolerance because the frame steps add
    // up in floating point.
    EXPECT_NEAR(music->volume(), 0.3f, 1e-4f);
    Frames(5);
    EXPECT_FLOAT_EQ(music->volume(), 0.6f);
    EXPECT_FALSE(audio->IsMusicFading());
    // Thirty frames, 3 s, have passed after these; the volume must hold at its target and the
    // looping source must still play.
    Frames(20);
    EXPECT_FLOAT_EQ(music->volume(), 0.6f);
    EXPECT_TRUE(music->isPlaying());
}

TEST_F(MusicTest, StopFadesOutThenStopsAndCallsBackOnce) {
    PlayAFully();
    int done = 0;
    // The callback counts instead of setting a flag, so a second call would show. It refers to a
    // local, which has to outlive the fade.
    audio->StopMusic([&] { ++done; });
    Frames(5);
    EXPECT_NEAR(music->volume(), 0.3f, 1e-4f);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_EQ(done, 0);
    Frames(5);
    EXPECT_FALSE(music->isPlaying());
    EXPECT_FLOAT_EQ(music->volume(), 0.0f);
    EXPECT_EQ(done, 1);
    Frames(5);
    EXPECT_EQ(done, 1);
}

TEST_F(MusicTest, SwitchFadesOutTheOldMusicThenInTheNewAndRemembersTheOld) {
    PlayAFully();
    audio->PlayMusic(b);
    // The new clip only waits here; the source keeps A until the fade-out has reached 0.
    EXPECT_EQ(NameOf(audio->PendingMusic()), "sfx_reward");
    Frames(5);
    EXPECT_EQ(NameOf(music->clip()), NameOf(a));
    EXPECT_NEAR(music->volume(), 0.3f, 1e-4f);
    // On the tenth frame the clips change places at volume 0, and B begins a fade of its own.
    Frames(5);
    EXPECT_EQ(NameOf(music->clip()), NameOf(b));
    EXPECT_TRUE(music->isPlaying());
    EXPECT_FLOAT_EQ(music->volume(), 0.0f);
    EXPECT_EQ(NameOf(audio->PendingMusic()), "<none>");
    Frames(5);
    EXPECT_NEAR(music->volume(), 0.3f, 1e-4f);
    Frames(5);
    EXPECT_FLOAT_EQ(music->volume(), 0.6f);
    EXPECT_EQ(NameOf(audio->lastMusicClip), NameOf(a));

    // Back to A: lastMusicClip was A, so it empties.
    audio->PlayMusicLast();
    Frames(20);
    EXPECT_EQ(NameOf(music->clip()), NameOf(a));
    EXPECT_EQ(NameOf(audio->lastMusicClip), NameOf(nullptr));
    audio->PlayMusicLast(); // nothing to return to
    EXPECT_FALSE(audio->IsMusicFading());
}

// A second request while the fade-out from A towards B runs.
TEST_F(MusicTest, SecondRequestDuringTheFadeOut) {
    // `second` is asked for during the fade-out, `ends` is the clip on the source once all is
    // quiet, and `last` is what lastMusicClip then holds.
    struct Case {
        const char* name;
        const Engine::AudioClipRef* second;
        const Engine::AudioClipRef* ends;
        const Engine::AudioClipRef* last; // nullptr: none
    };
    const Case cases[] = {
        {"A back: the switch is cancelled", &a, &a, nullptr},
        {"B again: nothing changes", &b, &b, &a},
        {"C: the switch goes to C", &c, &c, &a},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // The cases share one controller, so each begins again with A on the source and nothing
        // remembered. The clip is set directly because PlayMusic would start a switch from the
        // previous case's clip.
        audio->lastMusicClip = nullptr;
        music->SetClip(a);
        audio->StartMusic(); // also drops what the previous case left running
        Frames(10);
        audio->PlayMusic(b);
        Frames(4);
        audio->PlayMusic(*k.second);
        // Long enough for a whole fade out and in, twenty frames, even if the second request had
        // started the fade afresh.
        Frames(30);
        EXPECT_EQ(NameOf(music->clip()), NameOf(*k.ends));
        EXPECT_TRUE(music->isPlaying());
        EXPECT_FLOAT_EQ(music->volume(), 0.6f);
        EXPECT_EQ(NameOf(audio->PendingMusic()), "<none>");
        // In the first case A never left the source, so nothing may be remembered.
        EXPECT_EQ(NameOf(audio->lastMusicClip), NameOf(k.last ? *k.last : nullptr));
    }
}

TEST_F(MusicTest, TheMusicFadingOutComesBackFromWhereItsFadeGotTo) {
    PlayAFully();
    audio->PlayMusic(b);
    Frames(4);
    // Four of ten frames down: 0.6 * (1 - 4/10) = 0.36.
    EXPECT_NEAR(music->volume(), 0.36f, 1e-4f);
    audio->PlayMusic(a);
    EXPECT_EQ(NameOf(audio->PendingMusic()), "<none>");
    EXPECT_NEAR(music->volume(), 0.36f, 1e-4f); // no jump, and no restart of the clip
    // Two frames at 0.06 each lead to 0.48. A fresh ten-frame fade from 0.36 to 0.6 would only
    // have reached 0.408.
    Frames(2);
    EXPECT_NEAR(music->volume(), 0.48f, 1e-4f); // at the rate of a full fade
    Frames(2);
    EXPECT_FLOAT_EQ(music->volume(), 0.6f);
    EXPECT_FALSE(audio->IsMusicFading());
}

TEST_F(MusicTest, AskingForTheMusicOnTheSourceDoesNothingEvenMidFade) {
    audio->PlayMusic(a);
    Frames(5);
    audio->PlayMusic(a);
    EXPECT_NEAR(music->volume(), 0.3f, 1e-4f); // not restarted from 0
    // The five frames left of the first fade are enough only if the second request did not restart
    // it.
    Frames(5);
    EXPECT_FLOAT_EQ(music->volume(), 0.6f);
    audio->PlayMusic(a);
    EXPECT_FALSE(audio->IsMusicFading());
    EXPECT_FLOAT_EQ(music->volume(), 0.6f);
}

TEST_F(MusicTest, AStoppedMusicAskedForAgainPlays) {
    PlayAFully();
    audio->StopMusic();
    Frames(10);
    ASSERT_FALSE(music->isPlaying());
    // A is still the clip on the source but no longer plays, so comparing clips alone would
    // wrongly find nothing to do.
    audio->PlayMusic(a);
    EXPECT_TRUE(music->isPlaying());
    Frames(10);
    EXPECT_FLOAT_EQ(music->volume(), 0.6f);
}

TEST_F(MusicTest, MissingNamesFallBackToTheDefaultMusic) {
    audio->musicClipDefault = b;
    Engine::LogCapture log;
    audio->PlayMusic("bgm_nothing");
    EXPECT_EQ(NameOf(music->clip()), NameOf(b));
    EXPECT_TRUE(music->isPlaying());
    EXPECT_TRUE(log.Contains("no music named \"bgm_nothing\"")) << log.Text();
    // An empty clip falls back to the default just as an unknown name does.
    audio->PlayMusic(Engine::AudioClipRef());
    EXPECT_EQ(NameOf(audio->PendingMusic()), "<none>"); // already B

    // With no default either, the request is only logged and the present music stays.
    audio->musicClipDefault = nullptr;
    audio->PlayMusic(Engine::AudioClipRef());
    EXPECT_EQ(NameOf(music->clip()), NameOf(b));
    EXPECT_TRUE(log.Contains("no default music")) << log.Text();
}

TEST_F(MusicTest, MusicOffStopsAtOnceAndOnFadesInToTheStoredVolume) {
    audio->SetMusicVolume(0.8f);
    PlayAFully();
    audio->SetMusicOn(false);
    EXPECT_FALSE(music->isPlaying());
    // The fallback of -5 cannot be mistaken for a stored 0 or 1, so this shows that the switch was
    // written.
    EXPECT_EQ(Engine::Settings::GetInt(ZuAudioController::kMusicOnKey, -5), 0);

    // While off, a switch only puts the clip on the source.
    audio->PlayMusic(b);
    EXPECT_EQ(NameOf(music->clip()), NameOf(b));
    EXPECT_FALSE(music->isPlaying());

    audio->SetMusicOn(true);
    EXPECT_EQ(Engine::Settings::GetInt(ZuAudioController::kMusicOnKey, -5), 1);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_FLOAT_EQ(music->volume(), 0.0f);
    Frames(5);
    EXPECT_NEAR(music->volume(), 0.4f, 1e-4f);
    Frames(5);
    EXPECT_FLOAT_EQ(music->volume(), 0.8f);
}

TEST_F(MusicTest, MusicOffDuringASwitchKeepsTheNewClipForLater) {
    PlayAFully();
    audio->PlayMusic(b);
    Frames(3);
    // Switching off ends the switch at once instead of waiting for the fade: B goes on the source
    // and A is remembered.
    audio->SetMusicOn(false);
    EXPECT_FALSE(music->isPlaying());
    EXPECT_EQ(NameOf(music->clip()), NameOf(b));
    EXPECT_EQ(NameOf(audio->lastMusicClip), NameOf(a));
    // Gives a fade left running the time to start the source again, which must not happen.
    Frames(20);
    EXPECT_FALSE(music->isPlaying());
    audio->SetMusicOn(true);
    Frames(10);
    EXPECT_EQ(NameOf(music->clip()), NameOf(b));
    EXPECT_TRUE(music->isPlaying());
    EXPECT_FLOAT_EQ(music->volume(), 0.6f);
}

TEST_F(MusicTest, MusicVolumeZeroSwitchesOffWithoutStoppingTheSource) {
    PlayAFully();
    // Unlike SetMusicOn(false), volume 0 keeps the source playing in silence, so a positive volume
    // is heard at once and without a fade.
    audio->SetMusicVolume(0);
    EXPECT_FALSE(ZuAudioController::isMusicOn);
    EXPECT_EQ(Engine::Settings::GetInt(ZuAudioController::kMusicOnKey, -5), 0);
    EXPECT_FLOAT_EQ(Engine::Settings::GetFloat(ZuAudioController::kMusicVolumeKey, -5), 0.0f);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_FLOAT_EQ(music->volume(), 0.0f);

    audio->SetMusicVolume(0.5f);
    EXPECT_TRUE(ZuAudioController::isMusicOn);
    EXPECT_EQ(Engine::Settings::GetInt(ZuAudioController::kMusicOnKey, -5), 1);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_FLOAT_EQ(music->volume(), 0.5f);

    // Out of range is clamped; not a number is refused.
    audio->SetMusicVolume(3);
    EXPECT_FLOAT_EQ(ZuAudioController::musicVolume, 1.0f);
    Engine::LogCapture log;
    // NaN compares false with both limits, so clamping alone would let it through; the last
    // volume, 1.0, has to stay.
    audio->SetMusicVolume(std::nanf(""));
    EXPECT_FLOAT_EQ(ZuAudioController::musicVolume, 1.0f);
    EXPECT_TRUE(log.Contains("not a number")) << log.Text();
}

TEST_F(MusicTest, AVolumeChangeDuringAFadeInIsFollowed) {
    audio->PlayMusic(a);
    Frames(5);
    audio->SetMusicVolume(1.0f);
    // The new volume applies at once, and the fade does not go on from half of it, 0.5; the frames
    // after it must not pull it down.
    EXPECT_FLOAT_EQ(music->volume(), 1.0f);
    Frames(5);
    EXPECT_FLOAT_EQ(music->volume(), 1.0f);
}

} // namespace
} // namespace ZuSdk::AudioTest
