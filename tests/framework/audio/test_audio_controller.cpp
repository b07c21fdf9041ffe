// The controller as a service: stored switches and volumes, one instance per process, the
// game's template.

#include "AudioFixture.h"

#include "platform/engine/Instantiate.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Settings.h"
#include "platform/engine/Template.h"

#include <gtest/gtest.h>

#include <optional>

namespace ZuSdk::AudioTest {
namespace {

using ControllerTest = AudioFixture;

TEST_F(ControllerTest, StoredSwitchesReadAsOnOnlyWhenOne) {
    // The value is compared with 1, not tested for being non-zero, so 2 and -1 read as off. An
    // absent key is not the same as a stored 0: it reads as on.
    const struct {
        std::optional<int> stored;
        bool on;
    } cases[] = {{std::nullopt, true}, {1, true}, {0, false}, {2, false}, {-1, false}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.stored ? std::to_string(*k.stored) : "absent");
        for (const char* key : {ZuAudioController::kSoundOnKey, ZuAudioController::kMusicOnKey}) {
            if (k.stored)
                Engine::Settings::SetInt(key, *k.stored);
            else
                Engine::Settings::DeleteKey(key);
        }
        // Starting from the opposite of the expected value means that a controller which reads
        // nothing cannot pass.
        ZuAudioController::isSoundOn = ZuAudioController::isMusicOn = !k.on;
        ZuAudioController* audio = NewController();
        EXPECT_EQ(ZuAudioController::isSoundOn, k.on);
        EXPECT_EQ(ZuAudioController::isMusicOn, k.on);
        // A second controller would destroy itself while this one lives, so it has to be gone,
        // with a frame to carry that out, before the next row.
        Engine::Destroy(audio->gameObject());
        Frames(1);
    }
}

TEST_F(ControllerTest, StoredVolumesAreClampedAndDefaultWhenAbsent) {
    // Stored values are limited to 0..1, so 5 becomes 1 and -1 becomes 0. The defaults differ: 1.0
    // for sound and 0.6 for music.
    const struct {
        std::optional<float> stored;
        float sound, music;
    } cases[] = {{std::nullopt, 1.0f, 0.6f}, {0.25f, 0.25f, 0.25f}, {5.0f, 1.0f, 1.0f}, {-1.0f, 0.0f, 0.0f}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.stored ? std::to_string(*k.stored) : "absent");
        for (const char* key : {ZuAudioController::kSoundVolumeKey, ZuAudioController::kMusicVolumeKey}) {
            if (k.stored)
                Engine::Settings::SetFloat(key, *k.stored);
            else
                Engine::Settings::DeleteKey(key);
        }
        // No row expects 0.5, so a volume that was left untouched shows up as a failure.
        ZuAudioController::soundVolume = ZuAudioController::musicVolume = 0.5f;
        ZuAudioController* audio = NewController();
        EXPECT_FLOAT_EQ(ZuAudioController::soundVolume, k.sound);
        EXPECT_FLOAT_EQ(ZuAudioController::musicVolume, k.music);
        Engine::Destroy(audio->gameObject());
        Frames(1);
    }
}

TEST_F(ControllerTest, SwitchesAndVolumesSurviveARestart) {
    ZuAudioController* audio = NewController();
    audio->SetSoundOn(false);
    audio->SetMusicVolume(0.3f);
    runtime_.reset(); // the controller goes with its runtime, saving as it does
    // These are static and outlive the runtime, so they are set back to the defaults; otherwise
    // the checks below would pass on leftover values without anything being stored.
    ZuAudioController::isSoundOn = true;
    ZuAudioController::musicVolume = ZuAudioController::kDefaultMusicVolume;

    StartRuntime();
    NewController();
    EXPECT_FALSE(ZuAudioController::isSoundOn);
    // Music and sound volume were not changed before the restart, so saving the other two must not
    // disturb them.
    EXPECT_TRUE(ZuAudioController::isMusicOn);
    EXPECT_FLOAT_EQ(ZuAudioController::soundVolume, 1.0f);
    EXPECT_FLOAT_EQ(ZuAudioController::musicVolume, 0.3f);
}

TEST_F(ControllerTest, StoredMusicOffKeepsTheDefaultFromAutoPlaying) {
    for (const int stored : {1, 0}) {
        SCOPED_TRACE(stored);
        Engine::Settings::SetInt(ZuAudioController::kMusicOnKey, stored);
        // NewController is not used because it already runs the first frame, and the clip and the
        // auto-play flag must be in place before that frame reads the settings and decides whether
        // to play.
        auto* audio = Engine::GameObject::Create("Audio")->AddComponent<ZuAudioController>();
        audio->musicClipDefault = Clip("sfx_win");
        audio->isAutoPlayMusic = true;
        Frames(1);
        Engine::AudioSource* music = audio->MusicSource();
        EXPECT_EQ(music->isPlaying(), stored == 1);
        // With music stored as off, the default clip is not even handed to the source.
        EXPECT_EQ(music->clip() != nullptr, stored == 1);
        Engine::Destroy(audio->gameObject());
        Frames(1);
    }
}

TEST_F(ControllerTest, OneControllerPerProcessThatSurvivesSceneLoads) {
    ZuAudioController* first = NewController();
    // Being in the persistent scene is what keeps the object across scene loads; no load is made
    // here.
    EXPECT_EQ(first->gameObject()->scene(), Engine::SceneManager::PersistentScene());
    EXPECT_EQ(ZuAudioController::Instance(), first);

    auto* second = Engine::GameObject::Create("Audio2");
    second->AddComponent<ZuAudioController>();
    // The second object is marked for destruction inside AddComponent, before a frame has run, and
    // the instance does not change even for a moment afterwards.
    EXPECT_TRUE(second->IsDestroyPending());
    EXPECT_EQ(ZuAudioController::Instance(), first);
    Frames(1);

    Engine::Destroy(first->gameObject());
    Frames(1);
    // The instance becomes null instead of pointing to a dead object, which leaves the place free
    // for the third controller.
    EXPECT_EQ(ZuAudioController::Instance(), nullptr);
    ZuAudioController* third = NewController();
    EXPECT_EQ(ZuAudioController::Instance(), third);
}

TEST_F(ControllerTest, TheGameTemplateHoldsEveryEffectAndAReadyPool) {
    const auto prefab = Engine::Resources::Load<Engine::Template>("Data/ZuAudioController");
    ASSERT_TRUE(prefab);
    auto* audio = Engine::Instantiate(*prefab)->GetComponent<ZuAudioController>();
    ASSERT_NE(audio, nullptr);
    Frames(1);
    EXPECT_EQ(NameOf(audio->musicClipDefault), "bgm_menu");
    // Having a default clip is not enough to start the music.
    EXPECT_FALSE(audio->MusicSource()->isPlaying());
    for (const char* name : {"sfx_buttonclick", "sfx_attackenemy", "sfx_attackme", "sfx_dino", "sfx_dinoup",
                             "sfx_explosion_boom", "sfx_lose", "sfx_reward", "sfx_spining", "sfx_win"}) {
        SCOPED_TRACE(name);
        EXPECT_NE(audio->GetAudioByName(name), nullptr);
    }
    EXPECT_TRUE(audio->audioCaches.empty()); // all from the list
    ZuObjectPoolManager* pool = audio->poolZuAudioItem.Get();
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->pool.size(), 4u);

    ZuAudioItem* item = audio->PlaySound("sfx_win");
    ASSERT_NE(item, nullptr);
    // The sound takes the first of the four pooled objects, so no new one is made while the pool
    // has one to give.
    EXPECT_EQ(item->gameObject(), pool->pool[0]->gameObject());
    EXPECT_EQ(item->poolManager.Get(), pool);
    audio->PlayMusic("bgm_gameplay");
    EXPECT_EQ(NameOf(audio->MusicSource()->clip()), "bgm_gameplay");
    // The silent backend plays for the length of the clip, so these frames must outlast sfx_win
    // for the item to stop by itself.
    Frames(10);
    EXPECT_FALSE(item->isPlay);
}

} // namespace
} // namespace ZuSdk::AudioTest
