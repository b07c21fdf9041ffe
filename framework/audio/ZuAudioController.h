#pragma once
// ZuAudioController: plays the game's sound effects and its background music.
//
//   ZuSdk::ZuAudioController::Instance()->PlaySound("sfx_buttonclick");
//   ZuSdk::ZuAudioController::Instance()->PlayMusic("bgm_menu");
//
// Sounds are addressed by name: a clip of `audios` with that name, else one loaded by name
// before (`audioCaches`), else the resource PATH + name, which is then cached. Each sound
// effect plays on a ZuAudioItem borrowed from `poolZuAudioItem` that goes back to the pool when
// the sound ends. Music plays on the one `musicSource`, looping, with fades of kFadeSeconds of
// real time (music fades run over a paused game) whenever it starts, stops or changes.
//
// Switches and volumes are process-wide and kept in the settings store under kSoundOnKey,
// kMusicOnKey, kSoundVolumeKey and kMusicVolumeKey; a stored switch other than 1 reads as off,
// a stored volume is clamped to 0-1. They are read on the controller's first frame and written
// after every change and when the controller is destroyed.
//
// One per runtime (Engine::ServiceInstance): the first controller to wake registers itself and survives scene loads; a
// second one destroys its own object. Without a pool or a music source set on the object the
// controller makes them as children of its object on first use, so a bare
// `AddComponent<ZuAudioController>()` works. Main thread only.

#include "framework/services/ZuSettingKeys.h"
#include "framework/audio/ZuAudioItem.h"
#include "framework/ui/ZuObjectPoolManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioClipCodec.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/RuntimeLocal.h"
#include "platform/engine/ServiceInstance.h"

#include <glm/glm.hpp>

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace ZuSdk {

// A clip loaded by name, under the name it was asked for (the shared resource keeps its own).
struct ZuAudioCacheEntry {
    std::string name;
    Engine::AudioClipRef clip;
};

class ZuAudioController : public Engine::Behaviour, public Engine::ServiceInstance<ZuAudioController> {
public:
    static constexpr const char* PATH = "Sounds/";
    static constexpr const char* kSoundOnKey = SettingKeys::SoundOn.data();
    static constexpr const char* kMusicOnKey = SettingKeys::MusicOn.data();
    static constexpr const char* kSoundVolumeKey = SettingKeys::SoundVolume.data();
    static constexpr const char* kMusicVolumeKey = SettingKeys::MusicVolume.data();
    static constexpr float kDefaultSoundVolume = 1.0f;
    static constexpr float kDefaultMusicVolume = 0.6f;
    static constexpr float kFadeSeconds = 1.0f;

    // --- set on the scene object ---
    Engine::Ref<ZuObjectPoolManager> poolZuAudioItem; // its template carries a ZuAudioItem
    Engine::Ref<Engine::AudioSource> musicSource;
    Engine::AudioClipRef musicClipDefault;    // when no music is named, or the name has no clip
    std::vector<Engine::AudioClipRef> audios; // searched first, by clip name
    bool isAutoPlayMusic = false;             // the default music on the first frame

    template <class B>
    static void Reflect(B& b) {
        b.Field("poolZuAudioItem", &ZuAudioController::poolZuAudioItem)
            .Field("musicSource", &ZuAudioController::musicSource)
            .Field("musicClipDefault", &ZuAudioController::musicClipDefault)
            .Field("audios", &ZuAudioController::audios)
            .Field("isAutoPlayMusic", &ZuAudioController::isAutoPlayMusic);
    }

    // --- state ---
    std::vector<ZuAudioCacheEntry> audioCaches; // clips loaded by name so far
    Engine::AudioClipRef lastMusicClip;         // the music PlayMusicLast returns to

    // The runtime's switches and volumes (0-1); musicVolume is where fade-ins end.
    static Engine::RuntimeLocal<bool> isSoundOn;
    static Engine::RuntimeLocal<bool> isMusicOn;
    static Engine::RuntimeLocal<float> soundVolume;
    static Engine::RuntimeLocal<float> musicVolume;

    // Instance(): the registered controller, else the first one found in the live scenes.

    // Plays the named clip when sound is on (the name is looked up only then). Answers the
    // playing item, or nullptr when sound is off or there is no such clip (logged once per
    // name). With isLoop the sound repeats until the item is stopped (ZuAudioItem::Stop).
    ZuAudioItem* PlaySound(const std::string& soundName, bool isLoop = false);
    ZuAudioItem* PlaySound(const Engine::AudioClipRef& audio, bool isLoop = false);
    // The same, once, on an item placed at `position` (world).
    ZuAudioItem* PlaySound3D(const std::string& soundName, const glm::vec3& position);
    ZuAudioItem* PlaySound3D(const Engine::AudioClipRef& audio, const glm::vec3& position);

    // PlayMusic with the clip of that name; a name without a clip means the default music.
    void PlayMusic(const std::string& musicName);
    // Switches the music. Null means musicClipDefault. With music off the clip is only put on
    // the source. A clip already playing, or already being switched to, changes nothing. A
    // different one fades the current music out and the new one in; asking for the current
    // music while it fades out cancels that fade-out and fades it back in.
    void PlayMusic(Engine::AudioClipRef musicClip);
    // PlayMusic(lastMusicClip) when there is one.
    void PlayMusicLast();
    // Restarts the source's clip, looping, fading in from 0 to musicVolume when music is on
    // (when off, only volume 0). Cancels any fade or pending switch.
    void StartMusic();
    // Fades the music out and stops it, then calls onStopDone; at once when music is off or
    // nothing plays. Cancels any other fade or pending switch (their completions do not run).
    void StopMusic(std::function<void()> onStopDone = {});

    // Switch and save. Music on restarts the music with a fade-in; off stops it at once (a
    // switch under way still puts its new clip on the source, silently).
    void SetSoundOn(bool on);
    void SetMusicOn(bool on);
    // Volume (clamped to 0-1; NaN is refused with a log line) and save; 0 turns the switch
    // off, a positive volume turns it on. The music volume also goes to the source at once,
    // without starting or stopping it.
    void SetSoundVolume(float volume);
    void SetMusicVolume(float volume);

    // The clip of that name (see the header comment), or null.
    Engine::AudioClipRef GetAudioByName(const std::string& name);
    void ClearAudioCache();
    // Writes the four settings into the store.
    void Save();

    // The music a fade-out under way will switch to, or null.
    const Engine::AudioClipRef& PendingMusic() const { return switchTarget_; }
    // A music fade is running.
    bool IsMusicFading() const;
    // The music source, made as a child "Music" when none is set.
    Engine::AudioSource* MusicSource();
    // The sound pool, made as a child "AudioItemPool" when none is set.
    ZuObjectPoolManager* SoundPool();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void LoadSettings();
    ZuAudioItem* BorrowItem();
    void CancelFades();
    // Fades from the source's volume to 0 over kFadeSeconds, stops, then calls `done`;
    // `target` is the music a switch goes to (null for a plain stop).
    void BeginStop(std::function<void()> done, Engine::AudioClipRef target);
    void FinishStop();
    // Fades from `from` to musicVolume (followed live) over `seconds`.
    void FadeIn(float from, float seconds);
    void CompleteSwitch(const Engine::AudioClipRef& clip);

    bool fadingOut_ = false;
    Engine::AudioClipRef switchTarget_;
    std::function<void()> fadeOutDone_;
    std::set<std::string> reportedMissing_; // names already logged as having no clip
};

} // namespace ZuSdk
