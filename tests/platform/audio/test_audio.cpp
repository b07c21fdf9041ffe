// Audio clips as resources, AudioSource on the silent backend, and the choice of backend.

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/AudioTypes.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Instantiate.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Template.h"
#include "support/EngineFixture.h"
#include "support/ScopedEnv.h"

#include <vector>

using namespace Engine;

namespace {

// Plays sounds through AudioSource components and the audio system, mostly on the silent backend,
// where a sound ends after enough frames have passed and no device is needed. The fixture starts
// that backend for every test and shuts it down before the engine goes. Tests of the real mixer
// start the system again on SDL's dummy driver and confirm the backend by name. Clips come from
// the resource loader or, for format checks, from bytes put together in memory.
class Audio : public EngineTest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        RegisterAudioTypes();
        AudioSystem::Start(AudioBackendKind::Silent);
    }
    void TearDown() override {
        AudioSystem::Shutdown();
        EngineFixture::TearDown();
    }

    // Each call makes its own game object. The source is ready but not started, and a clip that
    // cannot be loaded is passed on as null.
    AudioSource* Source(const std::string& clip, bool loop = false) {
        auto* s = GameObject::Create("Speaker")->AddComponent<AudioSource>();
        s->SetClip(Resources::Load<AudioClip>(clip));
        s->SetLoop(loop);
        return s;
    }
    // The cast to a reference throws if another backend is active, so use this only while the
    // silent one is running.
    SilentAudioBackend& Silent() { return dynamic_cast<SilentAudioBackend&>(AudioSystem::Backend()); }
    // The mixer on SDL's dummy device; the driver choice matters only while the device opens.
    static AudioBackend& StartOnTheDummyDevice() {
        const EngineTest::ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
        // If the device cannot open, Start falls back to silence, so callers check the name of the
        // backend they get.
        return AudioSystem::Start(AudioBackendKind::Device);
    }
};

// A minimal Ogg Vorbis stream: the first page with the identification header, and a last page
// whose granule position counts the samples.
std::vector<uint8_t> TinyOgg(uint32_t rate, uint64_t samples) {
    std::vector<uint8_t> b = {'O', 'g', 'g', 'S', 0, 2, 0, 0, 0, 0, 0, 0, 0, 0,
                              1,   0,   0,   0,   0, 0, 0, 0, 0, 0, 0, 0, 1, 30};
    const uint8_t id[] = {1, 'v', 'o', 'r', 'b', 'i', 's', 0, 0, 0, 0, 1};
    b.insert(b.end(), id, id + sizeof id);
    // Lowest byte first: 22050 is 0x5622, stored as 0x22, 0x56, 0, 0.
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(rate >> (8 * i)));
    // Fills the packet up to the 30 bytes announced in the page header: 12 for the signature
    // block, 4 for the rate and 14 zeros.
    b.resize(b.size() + 14, 0);
    const uint8_t last[] = {'O', 'g', 'g', 'S', 0, 4};
    b.insert(b.end(), last, last + sizeof last);
    // Same byte order over eight bytes. The reader divides this count by the rate to get the
    // length.
    for (int i = 0; i < 8; ++i) b.push_back(static_cast<uint8_t>(samples >> (8 * i)));
    b.resize(b.size() + 20, 0);
    return b;
}

} // namespace

TEST_F(Audio, GeneratedClipsLoadWithTheirLength) {
    const struct {
        const char* name;
        float min, max;
    } clips[] = {{"sfx_buttonclick", 0.05f, 0.2f},
                 {"sfx_win", 0.3f, 0.8f},
                 {"sfx_explosion_boom", 0.3f, 0.85f},
                 {"bgm_menu", 30.0f, 90.0f},
                 {"bgm_gameplay", 30.0f, 90.0f}};
    for (const auto& c : clips) {
        auto clip = Resources::Load<AudioClip>(std::string("Sounds/") + c.name);
        ASSERT_TRUE(clip) << c.name;
        // The clip's name is the last part of its path, without the folder.
        EXPECT_EQ(clip->name(), c.name);
        EXPECT_GE(clip->length(), c.min) << c.name;
        EXPECT_LE(clip->length(), c.max) << c.name;
    }
}

TEST_F(Audio, MissingClipLogsOnceAndLoadsAsNull) {
    LogCapture log;
    EXPECT_EQ(Resources::Load<AudioClip>("Sounds/sfx_nothing"), nullptr);
    EXPECT_TRUE(log.Contains("no clip 'Sounds/sfx_nothing'")) << log.Text();
    // Emptying the log here means the final check sees only the second load, which must stay
    // silent.
    log.Clear();
    EXPECT_EQ(Resources::Load<AudioClip>("Sounds/sfx_nothing"), nullptr);
    EXPECT_EQ(log.Text(), "");
}

TEST_F(Audio, ClipBytesAreCheckedAndOggLengthIsRead) {
    std::string error;
    EXPECT_FALSE(AudioClip::FromBytes({'n', 'o', 'p', 'e', 0, 0, 0, 0}, "Sounds/bad", error));
    EXPECT_NE(error.find("unreadable WAV"), std::string::npos) << error;
    // 66150 samples at 22050 per second give the 3 seconds expected below.
    auto ogg = AudioClip::FromBytes(TinyOgg(22050, 22050 * 3), "Sounds/loop.ogg", error);
    ASSERT_TRUE(ogg) << error;
    EXPECT_EQ(ogg->sampleRate(), 22050);
    EXPECT_FLOAT_EQ(ogg->length(), 3.0f);
    auto truncated = TinyOgg(22050, 1);
    // The page header takes 28 bytes and the packet type one more, so index 29 holds the "v" of
    // the signature.
    truncated[29] = 'X'; // no "vorbis" signature
    EXPECT_FALSE(AudioClip::FromBytes(truncated, "Sounds/x.ogg", error));
}

TEST_F(Audio, OneShotPlaysForTheClipsLengthThenStops) {
    AudioSource* s = Source("Sounds/sfx_win");
    const float length = s->clip()->length();
    s->Play();
    EXPECT_TRUE(s->isPlaying());
    // The cast rounds down. For a clip 25.6 frames long this runs 24 frames, still inside the
    // sound, and the two below reach 26, past its end.
    Frames(static_cast<int>(length / kDt) - 1);
    EXPECT_TRUE(s->isPlaying());
    Frames(2);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(Audio, LoopKeepsPlayingUntilStopped) {
    AudioSource* s = Source("Sounds/sfx_dino", true);
    s->Play();
    Frames(30);
    EXPECT_TRUE(s->isPlaying());
    s->Stop();
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(Audio, DisabledSourceDoesNotPlayAndDisablingStops) {
    AudioSource* s = Source("Sounds/sfx_dino", true);
    s->SetEnabled(false);
    s->Play();
    EXPECT_FALSE(s->isPlaying());
    s->SetEnabled(true);
    s->Play();
    ASSERT_TRUE(s->isPlaying());
    // Switching off the whole object must stop the sound too, not only disabling the component.
    s->gameObject()->SetActive(false);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(Audio, AStoppedVoiceNeverStopsTheSoundThatReusedItsSlot) {
    AudioSource* a = Source("Sounds/sfx_win");
    AudioSource* b = Source("Sounds/sfx_win", true);
    a->Play();
    a->Stop();
    b->Play(); // takes the freed slot
    // By now `a` holds an outdated handle to a slot that belongs to `b`. If a handle were nothing
    // but the slot, this second stop would silence the wrong sound.
    a->Stop();
    EXPECT_TRUE(b->isPlaying());
    EXPECT_FALSE(a->isPlaying());
}

TEST_F(Audio, VolumeIsClampedAndReachesThePlayingSound) {
    AudioSource* s = Source("Sounds/bgm_menu", true);
    s->Play();
    // The handle of the first sound on a freshly started silent backend. It fits only while
    // nothing else has been played before it in this test.
    VoiceId voice{1, 1};
    s->SetVolume(0.25f);
    EXPECT_FLOAT_EQ(Silent().VolumeOf(voice), 0.25f);
    // Values above 1 are cut to 1, and the backend receives the cut value at once, with no frame
    // in between.
    s->SetVolume(3.0f);
    EXPECT_FLOAT_EQ(s->volume(), 1.0f);
    EXPECT_FLOAT_EQ(Silent().VolumeOf(voice), 1.0f);
}

TEST_F(Audio, BackgroundHoldsTheSoundAndResumesWhereItWas) {
    AudioSource* s = Source("Sounds/sfx_explosion_boom");
    s->Play();
    Frames(3);
    runtime().SetPaused(true);
    Frames(20); // time passes in the background
    runtime().SetPaused(false);
    EXPECT_TRUE(s->isPlaying());
    // Paused frames do not count. With n whole frames in the clip, 3 + (n - 2) = n + 1 have been
    // played after this: for 25.6 frames, n is 25 and 26 is past the end.
    Frames(static_cast<int>(s->clip()->length() / kDt) - 2);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(Audio, ChangingTheClipStopsTheOldOne) {
    AudioSource* s = Source("Sounds/bgm_menu", true);
    s->Play();
    // A new clip does not start by itself, so Play has to be called again. The old one loops and
    // could not have ended on its own.
    s->SetClip(Resources::Load<AudioClip>("Sounds/bgm_gameplay"));
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(Audio, TemplateSetsClipVolumeLoopAndPlaysOnAwake) {
    std::string error;
    Json node = Json::parse(R"({"name": "Music", "components": [{"type": "AudioSource", "clip": "Sounds/bgm_menu",
        "volume": 0.6, "loop": true, "playOnAwake": true}]})");
    auto tpl = Template::FromJson(node, "test", error);
    ASSERT_TRUE(tpl) << error;
    // No call to Play and no frame follows, so the sound must already have started while the
    // object was being instantiated.
    AudioSource* s = Instantiate(*tpl)->GetComponent<AudioSource>();
    ASSERT_TRUE(s->clip());
    EXPECT_EQ(s->clip()->name(), "bgm_menu");
    EXPECT_FLOAT_EQ(s->volume(), 0.6f);
    EXPECT_TRUE(s->isPlaying());
}

TEST_F(Audio, TemplateWithMissingClipStillLoads) {
    std::string error;
    Json node = Json::parse(R"({"name": "Sfx", "components": [{"type": "AudioSource", "clip": "Sounds/none"}]})");
    auto tpl = Template::FromJson(node, "test", error);
    ASSERT_TRUE(tpl) << error;
    AudioSource* s = Instantiate(*tpl)->GetComponent<AudioSource>();
    EXPECT_FALSE(s->clip());
    // With a null clip Play has no effect, so an object whose sound is missing remains usable.
    s->Play();
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(Audio, SoundsWithoutAStartedSystemAreSilent) {
    AudioSystem::Shutdown();
    AudioSource* s = Source("Sounds/sfx_reward");
    s->Play();
    EXPECT_TRUE(AudioSystem::IsSilent());
    EXPECT_TRUE(s->isPlaying());
}

TEST_F(Audio, DeviceThatCannotOpenFallsBackToSilent) {
    // Must be set before Start, because the driver is chosen when the device opens.
    const EngineTest::ScopedEnv driver("SDL_AUDIODRIVER", "no_such_driver");
    LogCapture log;
    AudioSystem::Start(AudioBackendKind::Device);
    EXPECT_TRUE(AudioSystem::IsSilent());
    EXPECT_TRUE(log.Contains("sound is off")) << log.Text();
}

TEST_F(Audio, MixerPlaysAndStopsOnTheDummyDevice) {
    AudioBackend& backend = StartOnTheDummyDevice();
    // The silent fallback would pass the play and stop checks as well, so make sure the mixer is
    // really in use.
    ASSERT_STREQ(backend.Name(), "sdl_mixer");
    AudioSource* s = Source("Sounds/bgm_gameplay", true);
    s->Play();
    EXPECT_TRUE(s->isPlaying());
    s->Stop();
    EXPECT_FALSE(s->isPlaying());
}

// Loaded clips keep only their file; music streams from it, and a second long clip while the
// stream is busy, or any short one, is decoded from the file on first play.
TEST_F(Audio, MusicStreamsFromItsFileAndSoundsDecodeOnFirstPlay) {
    auto menu = Resources::Load<AudioClip>("Sounds/bgm_menu");
    auto click = Resources::Load<AudioClip>("Sounds/sfx_buttonclick");
    ASSERT_TRUE(menu && click);
    // The clip keeps the path and not the contents, so the file has to stay readable until the
    // sound is played.
    EXPECT_TRUE(menu->bytes().empty());
    EXPECT_FALSE(menu->file().empty());
    EXPECT_TRUE(menu->streamed());
    EXPECT_FALSE(click->streamed());

    AudioBackend& backend = StartOnTheDummyDevice();
    ASSERT_STREQ(backend.Name(), "sdl_mixer");
    // The order matters: the first music takes the only stream, so the second has to be decoded
    // onto a channel, as does the click.
    const struct {
        const char* clip;
        bool loop;
    } voices[] = {{"Sounds/bgm_menu", true}, {"Sounds/bgm_gameplay", true}, {"Sounds/sfx_buttonclick", false}};
    std::vector<VoiceId> ids;
    for (const auto& v : voices) {
        SCOPED_TRACE(v.clip);
        ids.push_back(backend.Play(*Resources::Load<AudioClip>(v.clip), 0.5f, v.loop));
        EXPECT_TRUE(backend.IsPlaying(ids.back()));
    }
    // Volume, pause and resume go through both the stream and the channels, which need separate
    // handling.
    for (VoiceId id : ids) {
        backend.SetVolume(id, 0.2f);
        backend.SetPaused(id, true);
        backend.SetPaused(id, false);
    }
    // Stopping the stream must leave the channels alone. StopAll then has to end what is left.
    backend.Stop(ids[0]);
    EXPECT_FALSE(backend.IsPlaying(ids[0]));
    EXPECT_TRUE(backend.IsPlaying(ids[1])); // the second music, on a channel, still plays
    backend.StopAll();
    EXPECT_FALSE(backend.IsPlaying(ids[1]));
}
