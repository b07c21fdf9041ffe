/*
 * Plays sounds and music from a name or a clip. A sound goes from name to clip to an item borrowed
 * from the pool, and the item returns itself. Music shares one source and three fields,
 * fadingOut_, switchTarget_ and fadeOutDone_, which describe a fade-out under way. CancelFades
 * resets them together with the tween, so a method starting a new fade calls it first and sets the
 * fields afterwards. Start loads the settings, and the setters save them again.
 */
#include "framework/audio/ZuAudioController.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Journal.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Settings.h"
#include "platform/tween/Tween.h"

#include <algorithm>
#include <cmath>

namespace ZuSdk {

// These values hold until Start reads the store, so a sound requested before that plays at the
// default volume.
Engine::RuntimeLocal<bool> ZuAudioController::isSoundOn{true};
Engine::RuntimeLocal<bool> ZuAudioController::isMusicOn{true};
Engine::RuntimeLocal<float> ZuAudioController::soundVolume{ZuAudioController::kDefaultSoundVolume};
Engine::RuntimeLocal<float> ZuAudioController::musicVolume{ZuAudioController::kDefaultMusicVolume};

namespace {

float Clamp01(float v, float fallback) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : fallback; }

} // namespace

void ZuAudioController::Awake() {
    if (!RegisterInstance()) return;
    audioCaches.clear();
    Engine::DontDestroyOnLoad(gameObject());
}

void ZuAudioController::Start() {
    if (!IsRegistered()) return;
    LoadSettings();
    // Runs after LoadSettings so that the stored switch decides whether music starts by itself.
    if (isAutoPlayMusic && isMusicOn && musicClipDefault) PlayMusic(musicClipDefault);
}

void ZuAudioController::OnDestroy() {
    // A controller that lost the registration must neither write the settings nor unregister the
    // one that won.
    if (!IsRegistered()) return;
    Save();
    UnregisterInstance();
}

void ZuAudioController::LoadSettings() {
    isSoundOn = Engine::Settings::GetInt(kSoundOnKey, 1) == 1;
    isMusicOn = Engine::Settings::GetInt(kMusicOnKey, 1) == 1;
    soundVolume = Clamp01(Engine::Settings::GetFloat(kSoundVolumeKey, kDefaultSoundVolume), kDefaultSoundVolume);
    musicVolume = Clamp01(Engine::Settings::GetFloat(kMusicVolumeKey, kDefaultMusicVolume), kDefaultMusicVolume);
}

void ZuAudioController::Save() {
    Engine::Settings::SetInt(kSoundOnKey, isSoundOn ? 1 : 0);
    Engine::Settings::SetInt(kMusicOnKey, isMusicOn ? 1 : 0);
    Engine::Settings::SetFloat(kSoundVolumeKey, soundVolume);
    Engine::Settings::SetFloat(kMusicVolumeKey, musicVolume);
}

// --- clips ---

Engine::AudioClipRef ZuAudioController::GetAudioByName(const std::string& name) {
    // An empty name would otherwise ask the resources for the bare PATH.
    if (name.empty()) return nullptr;
    for (const Engine::AudioClipRef& clip : audios)
        if (clip && clip->name() == name) return clip;
    for (const ZuAudioCacheEntry& entry : audioCaches)
        if (entry.name == name) return entry.clip;
    // "sfx_buttonclick" is loaded as "Sounds/sfx_buttonclick". A failed load is not cached, so the
    // next request for that name tries the resources again.
    Engine::AudioClipRef loaded = Engine::Resources::Load<Engine::AudioClip>(PATH + name);
    if (loaded) audioCaches.push_back({name, loaded});
    return loaded;
}

void ZuAudioController::ClearAudioCache() { audioCaches.clear(); }

// --- sound effects ---

ZuObjectPoolManager* ZuAudioController::SoundPool() {
    if (ZuObjectPoolManager* pool = poolZuAudioItem.Get()) return pool;
    Engine::GameObject* poolObject = Engine::GameObject::Create("AudioItemPool", transform());
    auto* pool = poolObject->AddComponent<ZuObjectPoolManager>();
    // Inactive before its components exist, so the prototype itself never wakes.
    Engine::GameObject* prototype = Engine::GameObject::Create("AudioItem", poolObject->transform());
    prototype->SetActive(false);
    auto* item = prototype->AddComponent<ZuAudioItem>();
    item->mAudio = prototype->AddComponent<Engine::AudioSource>();
    item->poolManager = pool;
    pool->SetTemplate(prototype);
    // Remembered so that later calls take the early return above instead of building a second
    // pool.
    poolZuAudioItem = pool;
    return pool;
}

ZuAudioItem* ZuAudioController::BorrowItem() {
    ZuObjectPoolManager* pool = SoundPool();
    Engine::GameObject* object = pool->BorrowObject();
    if (!object) return nullptr;
    if (auto* item = object->GetComponent<ZuAudioItem>()) return item;
    Engine::Log::Error("ZuAudioController: the sound pool's \"" + object->name() +
                       "\" has no ZuAudioItem (is the type registered?); the sound is not played");
    // The object is already on loan here, and without this it would stay out of the pool.
    pool->GiveBackObject(object);
    return nullptr;
}

ZuAudioItem* ZuAudioController::PlaySound(const std::string& soundName, bool isLoop) {
    if (!isSoundOn) return nullptr;
    Engine::AudioClipRef clip = GetAudioByName(soundName);
    if (!clip) {
        // insert reports true only for a name not yet in the set, which limits the log to one line
        // per name. PlaySound3D and PlayMusic share the set.
        if (reportedMissing_.insert(soundName).second)
            Engine::Log::Warning("ZuAudioController: no sound named \"" + soundName + "\"; nothing played");
        return nullptr;
    }
    return PlaySound(clip, isLoop);
}

ZuAudioItem* ZuAudioController::PlaySound(const Engine::AudioClipRef& audio, bool isLoop) {
    if (!isSoundOn || !audio) return nullptr;
    // Counted before an item is borrowed, so a request that then fails to play is included.
    Engine::Journal::Count("sound", audio->name());
    ZuAudioItem* item = BorrowItem();
    // An item that fails to start has already given its object back, so nothing is returned here.
    // The volume is passed once; a later SetSoundVolume reaches only sounds started after it.
    if (!item || !item->PlaySound(SoundPool(), audio, soundVolume, isLoop)) return nullptr;
    return item;
}

ZuAudioItem* ZuAudioController::PlaySound3D(const std::string& soundName, const glm::vec3& position) {
    if (!isSoundOn) return nullptr;
    Engine::AudioClipRef clip = GetAudioByName(soundName);
    if (!clip) {
        if (reportedMissing_.insert(soundName).second)
            Engine::Log::Warning("ZuAudioController: no sound named \"" + soundName + "\"; nothing played");
        return nullptr;
    }
    return PlaySound3D(clip, position);
}

ZuAudioItem* ZuAudioController::PlaySound3D(const Engine::AudioClipRef& audio, const glm::vec3& position) {
    if (!isSoundOn || !audio) return nullptr;
    Engine::Journal::Count("sound", audio->name());
    ZuAudioItem* item = BorrowItem();
    if (!item || !item->PlaySound3D(SoundPool(), audio, soundVolume, position)) return nullptr;
    return item;
}

// --- music ---

Engine::AudioSource* ZuAudioController::MusicSource() {
    if (Engine::AudioSource* source = musicSource.Get()) return source;
    auto* source = Engine::GameObject::Create("Music", transform())->AddComponent<Engine::AudioSource>();
    source->SetLoop(true);
    musicSource = source;
    return source;
}

// Both fades are linked to this controller, and that link is the key for this query and for
// CancelFades.
bool ZuAudioController::IsMusicFading() const { return Engine::Tween::IsTweening(this); }

void ZuAudioController::CancelFades() {
    // The source keeps the volume the fade had reached, which lets the next fade continue from
    // there without a jump.
    Engine::Tween::Cancel(this);
    fadingOut_ = false;
    switchTarget_.reset();
    fadeOutDone_ = nullptr;
}

void ZuAudioController::PlayMusic(const std::string& musicName) {
    Engine::AudioClipRef clip = GetAudioByName(musicName);
    if (!clip && reportedMissing_.insert(musicName).second)
        Engine::Log::Warning("ZuAudioController: no music named \"" + musicName + "\"; the default music instead");
    PlayMusic(std::move(clip));
}

// Works through the source's state in order: music off, no clip yet, fading out, same clip, and
// last a real switch. Only that last case goes through CompleteSwitch, so only it changes
// lastMusicClip.
void ZuAudioController::PlayMusic(Engine::AudioClipRef musicClip) {
    if (!musicClip) musicClip = musicClipDefault;
    if (!musicClip) {
        Engine::Log::Warning("ZuAudioController: no music given and no default music; the music is unchanged");
        return;
    }
    Engine::AudioSource* source = MusicSource();
    if (!isMusicOn) {
        // A switch still pending would otherwise finish later and replace the clip set here.
        CancelFades();
        source->SetClip(musicClip);
        return;
    }
    if (!source->clip()) {
        CancelFades();
        source->SetClip(musicClip);
        StartMusic();
        return;
    }
    if (fadingOut_) {
        // Already on the way to this clip; starting over would only lengthen the fade. After a
        // plain StopMusic the target is null and never matches here.
        if (switchTarget_ == musicClip) return;
        // The music fading out is asked for again (A, B, A): the switch towards B must not
        // complete, so drop it and bring A back from where its fade-out got to.
        if (source->clip() == musicClip) {
            // This also drops a callback given to StopMusic, since that stop no longer happens.
            CancelFades();
            const float from = source->volume();
            // The fade-in takes only the share of time the volume still has to climb: from 0.15
            // towards 0.6 it is 1 - 0.25, so 0.75 seconds. The clamp covers a musicVolume lowered
            // below `from` in the meantime, and the test avoids dividing by zero.
            FadeIn(from, musicVolume > 0 ? kFadeSeconds * std::clamp(1.0f - from / musicVolume, 0.0f, 1.0f) : 0.0f);
            return;
        }
    } else if (source->clip() == musicClip) {
        // Stopped earlier (StopMusic, or turned off and on by volume): asking for it plays it.
        if (!source->isPlaying()) StartMusic();
        return;
    }
    Engine::Ref<ZuAudioController> self(this);
    // Asking for a third clip during a switch also ends here: the fade-out begins again from the
    // current volume with a full kFadeSeconds, and the earlier target is forgotten.
    BeginStop(
        [self, musicClip] {
            if (ZuAudioController* controller = self.Get()) controller->CompleteSwitch(musicClip);
        },
        musicClip);
}

void ZuAudioController::CompleteSwitch(const Engine::AudioClipRef& clip) {
    Engine::AudioSource* source = MusicSource();
    // Must run before SetClip, while the source still holds the outgoing clip. Going from A to B
    // remembers A; going on to C keeps A; returning to A clears it, so the next switch away
    // remembers A again.
    if (!lastMusicClip)
        lastMusicClip = source->clip();
    else if (lastMusicClip == clip)
        lastMusicClip.reset();
    source->SetClip(clip);
    StartMusic();
}

void ZuAudioController::PlayMusicLast() {
    // PlayMusic takes its clip by value, so the reset in CompleteSwitch cannot empty the clip
    // being switched to.
    if (lastMusicClip) PlayMusic(lastMusicClip);
}

void ZuAudioController::StartMusic() {
    CancelFades();
    Engine::AudioSource* source = MusicSource();
    source->SetLoop(true);
    // Silent before Play, so the clip is not heard at its old volume before the fade sets in.
    source->SetVolume(0);
    if (!isMusicOn) return;
    source->Play();
    FadeIn(0, kFadeSeconds);
}

void ZuAudioController::FadeIn(float from, float seconds) {
    Engine::AudioSource* source = MusicSource();
    if (seconds <= 0) {
        source->SetVolume(musicVolume);
        return;
    }
    source->SetVolume(from);
    // Held as a Ref because the source may be gone before the fade ends; the callbacks check it
    // each time.
    Engine::Ref<Engine::AudioSource> target(source);
    // musicVolume is read every frame, so a volume change during the fade is followed.
    Engine::Tween::Value(0.0f, 1.0f, seconds,
                         [target, from](float p) {
                             // Halfway from 0.15 to 0.6 this gives 0.375.
                             if (Engine::AudioSource* s = target.Get()) s->SetVolume(from + (musicVolume - from) * p);
                         })
        .SetEase(Engine::Ease::Linear)
        .SetIgnoreTimeScale()
        .SetLink(this)
        .OnComplete([target] {
            if (Engine::AudioSource* s = target.Get()) s->SetVolume(musicVolume);
        });
}

void ZuAudioController::StopMusic(std::function<void()> onStopDone) { BeginStop(std::move(onStopDone), nullptr); }

void ZuAudioController::BeginStop(std::function<void()> done, Engine::AudioClipRef target) {
    CancelFades();
    Engine::AudioSource* source = MusicSource();
    // With nothing to hear there is no fade, and `done` runs before this call returns. A switch
    // away from stopped music therefore completes inside PlayMusic.
    if (!isMusicOn || !source->isPlaying()) {
        source->SetVolume(0);
        source->Stop();
        if (done) done();
        return;
    }
    // Set only after CancelFades above, which would wipe all three fields.
    fadingOut_ = true;
    switchTarget_ = std::move(target);
    fadeOutDone_ = std::move(done);
    // Starts from the current volume, so interrupting a fade-in causes no jump. From 0.6, a
    // quarter of the way through, the volume is 0.45.
    const float from = source->volume();
    Engine::Ref<Engine::AudioSource> music(source);
    Engine::Ref<ZuAudioController> self(this);
    Engine::Tween::Value(0.0f, 1.0f, kFadeSeconds,
                         [music, from](float p) {
                             if (Engine::AudioSource* s = music.Get()) s->SetVolume(from * (1.0f - p));
                         })
        .SetEase(Engine::Ease::Linear)
        .SetIgnoreTimeScale()
        .SetLink(this)
        .OnComplete([self] {
            if (ZuAudioController* controller = self.Get()) controller->FinishStop();
        });
}

void ZuAudioController::FinishStop() {
    // Moved out first: the completion may start another fade, which clears the stored one.
    std::function<void()> done = std::move(fadeOutDone_);
    // Clears the fade state before `done` runs, so the callback finds no fade under way and may
    // start its own.
    CancelFades();
    Engine::AudioSource* source = MusicSource();
    source->SetVolume(0);
    source->Stop();
    if (done) done();
}

// --- switches and volumes ---

void ZuAudioController::SetSoundOn(bool on) {
    // The switch is tested when a sound is requested; items already playing run on to their end.
    isSoundOn = on;
    Save();
}

void ZuAudioController::SetMusicOn(bool on) {
    isMusicOn = on;
    // StartMusic cancels fades, so turning music on during a plain StopMusic drops that stop's
    // callback and plays the clip again.
    if (on && !switchTarget_) {
        StartMusic();
    } else {
        // Off, or on in the middle of a switch: the fade-out under way ends now, and a switch
        // still puts its clip on the source (heard when on, silent when off).
        std::function<void()> done = std::move(fadeOutDone_);
        CancelFades();
        Engine::AudioSource* source = MusicSource();
        source->SetVolume(0);
        source->Stop();
        // For a switch this reaches CompleteSwitch and then StartMusic, which reads the isMusicOn
        // set above. For a plain stop it runs the caller's callback early.
        if (done) done();
    }
    Save();
}

namespace {

// Clamps a volume into `target` and makes the switch follow it (0 is off); false for NaN.
bool TakeVolume(float volume, float& target, bool& on, const char* what) {
    // Tested first because NaN would pass through the clamp. Infinities are accepted: the positive
    // one becomes 1 and the negative one 0, which also turns the switch off.
    if (std::isnan(volume)) {
        Engine::Log::Warning(std::string("ZuAudioController: a ") + what + " volume that is not a number is ignored");
        return false;
    }
    target = std::clamp(volume, 0.0f, 1.0f);
    on = target > 0;
    return true;
}

} // namespace

void ZuAudioController::SetSoundVolume(float volume) {
    if (TakeVolume(volume, soundVolume, isSoundOn, "sound")) Save();
}

void ZuAudioController::SetMusicVolume(float volume) {
    if (!TakeVolume(volume, musicVolume, isMusicOn, "music")) return;
    // If a fade is running, its next frame writes the volume again.
    MusicSource()->SetVolume(musicVolume);
    Save();
}

} // namespace ZuSdk
