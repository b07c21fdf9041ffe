// Sound effects: pooled items, clip lookup and its cache, the sound switch, ZuAudioSub.

#include "AudioFixture.h"

#include "framework/audio/ZuAudioSub.h"
#include "platform/engine/Log.h"
#include "platform/engine/Settings.h"
#include "platform/engine/Template.h"

#include <gtest/gtest.h>

namespace ZuSdk::AudioTest {
namespace {

// Plays short sounds through the controller and follows each item from the pool to the source and
// back. An item is lent when a sound starts and returned when its clip ends or Stop is called, so
// the tests compare its isPlay, its source and the pool's isUsing mark after stepping time with
// Frames. They also fix the order of the clip lookup and the rule that a sound that cannot play,
// for want of a clip or because sound is off, takes no item and leaves the cache alone. ZuAudioSub
// is checked apart from the pool, as it only switches a source on or off.
class SoundTest : public AudioFixture {
protected:
    void SetUp() override {
        AudioFixture::SetUp();
        audio = NewController();
    }

    size_t PoolSize() { return audio->SoundPool()->pool.size(); }
    // Reads the pool's own mark rather than isPlay, so an item that has ended but was not returned
    // shows up. The item must carry a ZuObjectPoolItem, since the result is used unchecked.
    static bool Lent(const ZuAudioItem* item) { return item->GetComponent<ZuObjectPoolItem>()->isUsing; }

    ZuAudioController* audio = nullptr;
};

TEST_F(SoundTest, FinishedItemsGoBackAndAreReusedAndThePoolGrowsWhenAllAreBusy) {
    audio->SetSoundVolume(0.5f);
    ZuAudioItem* win = audio->PlaySound("sfx_win"); // 0.8 s
    ZuAudioItem* click = audio->PlaySound("sfx_buttonclick");
    ASSERT_TRUE(win && click);
    EXPECT_NE(win, click);
    // Both sounds run at once, so one item could not serve them; the pool makes items as they are
    // needed.
    EXPECT_EQ(PoolSize(), 2u);
    for (ZuAudioItem* item : {win, click}) {
        EXPECT_TRUE(item->isPlay);
        EXPECT_TRUE(Lent(item));
        EXPECT_TRUE(item->gameObject()->activeInHierarchy());
        EXPECT_TRUE(item->mAudio->isPlaying());
        EXPECT_FALSE(item->mAudio->loop());
        EXPECT_FLOAT_EQ(item->mAudio->volume(), 0.5f);
    }

    Frames(2); // the click (under 0.1 s) has ended and is collected; the win plays on
    EXPECT_FALSE(click->isPlay);
    EXPECT_FALSE(Lent(click));
    EXPECT_FALSE(click->gameObject()->activeSelf());
    EXPECT_EQ(click->clip(), nullptr);
    EXPECT_EQ(click->transform()->parent(), audio->SoundPool()->transform());
    EXPECT_TRUE(win->isPlay);

    EXPECT_EQ(audio->PlaySound("sfx_reward"), click); // the free item, not a new one
    EXPECT_EQ(PoolSize(), 2u);
    EXPECT_EQ(NameOf(click->clip()), "sfx_reward");

    // With the two frames before, 1.2 s have passed, more than the 0.8 s of the win.
    Frames(10);
    EXPECT_FALSE(Lent(win));
    EXPECT_FALSE(Lent(click));
    EXPECT_EQ(PoolSize(), 2u);
}

TEST_F(SoundTest, ALoopingSoundPlaysUntilStopped) {
    ZuAudioItem* item = audio->PlaySound("sfx_buttonclick", true);
    ASSERT_NE(item, nullptr);
    // Two seconds are over twenty times the length of the click, so only looping keeps it going.
    Frames(20);
    EXPECT_TRUE(item->isPlay);
    EXPECT_TRUE(item->mAudio->isPlaying());
    // A looping clip has no end at which its item could be collected, so Stop itself has to give
    // the item back.
    item->Stop();
    EXPECT_FALSE(item->isPlay);
    EXPECT_FALSE(Lent(item));
    EXPECT_FALSE(item->mAudio->isPlaying());
}

TEST_F(SoundTest, UnknownNamesPlayNothingAndAreLoggedOnce) {
    Engine::LogCapture log;
    EXPECT_EQ(audio->PlaySound("sfx_nothing"), nullptr);
    EXPECT_EQ(audio->PlaySound3D("sfx_nothing", {1, 2, 3}), nullptr);
    EXPECT_EQ(audio->PlaySound(""), nullptr);
    EXPECT_EQ(audio->PlaySound(Engine::AudioClipRef()), nullptr);
    // The clip is looked for before an item is taken, so failed requests leave the pool empty; a
    // miss is not cached either.
    EXPECT_EQ(PoolSize(), 0u);
    EXPECT_TRUE(audio->audioCaches.empty());
    EXPECT_TRUE(log.Contains("no sound named \"sfx_nothing\"")) << log.Text();
    // Emptying the log separates the repeated request from the first, whose message must not come
    // again.
    log.Clear();
    EXPECT_EQ(audio->PlaySound("sfx_nothing"), nullptr);
    EXPECT_FALSE(log.Contains("sfx_nothing")) << log.Text();
    Frames(2);
}

TEST_F(SoundTest, SoundOffPlaysNothingAndLooksNothingUp) {
    audio->SetSoundOn(false);
    EXPECT_EQ(Engine::Settings::GetInt(ZuAudioController::kSoundOnKey, -5), 0);
    EXPECT_EQ(audio->PlaySound("sfx_win"), nullptr);
    EXPECT_EQ(audio->PlaySound3D("sfx_win", {0, 0, 0}), nullptr);
    // A clip handed over directly needs no lookup, so this shows that the switch holds for that
    // way in as well.
    EXPECT_EQ(audio->PlaySound(Clip("sfx_win")), nullptr);
    EXPECT_EQ(PoolSize(), 0u);
    // The clip exists and would have been cached by a lookup, so an empty cache shows that the
    // switch is asked first.
    EXPECT_TRUE(audio->audioCaches.empty());

    // The volume switches too: 0 is off, a positive volume on again.
    audio->SetSoundOn(true);
    audio->SetSoundVolume(0);
    EXPECT_FALSE(ZuAudioController::isSoundOn);
    EXPECT_EQ(audio->PlaySound("sfx_win"), nullptr);
    audio->SetSoundVolume(0.4f);
    EXPECT_TRUE(ZuAudioController::isSoundOn);
    EXPECT_EQ(Engine::Settings::GetInt(ZuAudioController::kSoundOnKey, -5), 1);
    EXPECT_FLOAT_EQ(Engine::Settings::GetFloat(ZuAudioController::kSoundVolumeKey, -5), 0.4f);
    ZuAudioItem* item = audio->PlaySound("sfx_win");
    ASSERT_NE(item, nullptr);
    EXPECT_FLOAT_EQ(item->mAudio->volume(), 0.4f);
}

TEST_F(SoundTest, LookupTakesTheListThenTheCacheThenTheResource) {
    audio->audios = {nullptr, Clip("sfx_reward")}; // a missing entry is skipped
    EXPECT_EQ(audio->GetAudioByName("sfx_reward"), Clip("sfx_reward"));
    // A clip found in the list is not copied into the cache.
    EXPECT_TRUE(audio->audioCaches.empty());

    EXPECT_EQ(audio->GetAudioByName("sfx_win"), Clip("sfx_win"));
    // The second request must find the entry the first one made, not add another.
    EXPECT_EQ(audio->GetAudioByName("sfx_win"), Clip("sfx_win"));
    ASSERT_EQ(audio->audioCaches.size(), 1u);
    EXPECT_EQ(audio->audioCaches[0].name, "sfx_win");

    EXPECT_EQ(audio->GetAudioByName("sfx_nothing"), nullptr);
    EXPECT_EQ(audio->audioCaches.size(), 1u);
    audio->ClearAudioCache();
    EXPECT_TRUE(audio->audioCaches.empty());
}

TEST_F(SoundTest, PositionedSoundsStandWhereAskedAndGoBackToTheirPool) {
    // A pool cloned from a template resource: its items cannot name the pool beforehand.
    std::string error;
    auto prefab = Engine::Template::FromJson(
        Engine::Json::parse(R"({"name": "Speaker", "components": [{"type": "AudioSource"}, {"type": "ZuAudioItem"}]})"),
        "Speaker", error);
    ASSERT_TRUE(prefab) << error;
    auto* pool = Engine::GameObject::Create("SpeakerPool")->AddComponent<ZuObjectPoolManager>();
    pool->SetTemplate(prefab);
    audio->poolZuAudioItem = pool;
    Frames(1);

    ZuAudioItem* item = audio->PlaySound3D("sfx_win", {4, 0, -2});
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->transform()->position(), glm::vec3(4, 0, -2));
    EXPECT_TRUE(item->mAudio->isPlaying());
    // Lending has to fill in the pool, or the item would not know where to return.
    EXPECT_EQ(item->poolManager.Get(), pool);
    Frames(10);
    EXPECT_FALSE(Lent(item));
    EXPECT_FALSE(item->gameObject()->activeSelf());
    EXPECT_EQ(item->transform()->position(), glm::vec3(4, 0, -2));
}

TEST_F(SoundTest, AudioSubFollowsTheSoundSwitchWhenEnabled) {
    auto* go = Engine::GameObject::Create("Ambience");
    auto* source = go->AddComponent<Engine::AudioSource>();
    // The object is inactive while the component is added, so its enabling falls on the
    // SetActive(true) below, when sound is already off.
    go->SetActive(false);
    go->AddComponent<ZuAudioSub>(); // no mAudio: its own object's source

    audio->SetSoundOn(false);
    go->SetActive(true);
    EXPECT_FALSE(source->enabled());
    audio->SetSoundOn(true);
    EXPECT_FALSE(source->enabled()); // only at the next enabling
    // Off and on again enables the component a second time, and only then does it read the switch.
    go->SetActive(false);
    go->SetActive(true);
    EXPECT_TRUE(source->enabled());
}

} // namespace
} // namespace ZuSdk::AudioTest
