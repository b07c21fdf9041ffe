/*
 * Links the settings buttons to the audio and haptics controllers and draws the ticks from the
 * switches those controllers hold. A toggle asks the controller to flip its switch and then runs
 * the same Load method that ShowLayer uses, so the layer keeps no copy that could drift from the
 * real setting.
 */
#include "game/screens/LSetting.h"

#include "framework/app/ZuGameConfig.h"
#include "framework/audio/ZuAudioController.h"
#include "game/data/AssetStaticController.h"
#include "game/data/DatabaseController.h"
#include "game/play/GameAudio.h"
#include "game/play/GameNames.h"
#include "game/play/HapticController.h"
#include "game/screens/ScreenButtons.h"
#include "game/screens/ScreenHelpers.h"
#include "sdk/KelvoAdsSdk.h"

#include <string>

namespace Dino {

void LSetting::StartLayer() {
    ZuLayer::StartLayer();
    BindButton(btClose, this, &LSetting::BtCloseClickListener);
    BindButton(btSound, this, &LSetting::BtSoundClickListener);
    BindButton(btMusic, this, &LSetting::BtMusicClickListener);
    BindButton(btVibration, this, &LSetting::BtVibrationClickListener);
    BindButton(btCountry, this, &LSetting::BtCountryClickListener);
}

void LSetting::ShowLayer() {
    ZuLayer::ShowLayer();
    if (txtVersion) txtVersion->SetText("Version " + ZuSdk::ZuGameConfig::VersionGame());
    LoadSound();
    LoadMusic();
    LoadHaptic();
    LoadCountry();
}

// The switch is static, so the tick can be drawn even without an audio controller instance.
void LSetting::LoadSound() { SetActive(goSoundTick, bool(ZuSdk::ZuAudioController::isSoundOn)); }

void LSetting::LoadMusic() { SetActive(goMusicTick, bool(ZuSdk::ZuAudioController::isMusicOn)); }

void LSetting::LoadHaptic() {
    // The switch is read from the store when the controller wakes, which may not have happened
    // yet in this run (it wakes at the first vibration).
    HapticController::Instance();
    SetActive(goVibrationTick, bool(HapticController::isHapticOn));
}

void LSetting::LoadCountry() {
    const AssetStaticController* assets = AssetStaticController::Instance();
    // Without the assets or the image, the flag stays as it was. A missing user or country is
    // looked up as an empty code.
    if (!assets || !imgCountry) return;
    const UserData* user = DatabaseController::_user.Get().get();
    const std::string country = user && user->country ? *user->country : std::string();
    SetSprite(imgCountry.Get(), assets->GetSpriteFlag(country));
}

void LSetting::BtCloseClickListener() {
    PlayGameSound("sfx_buttonclick");
    Kelvo::KelvoAdsSdk::ShowInterstitial(std::string(Placements::SettingClose));
    Close();
}

void LSetting::BtSoundClickListener() {
    PlayGameSound("sfx_buttonclick");
    if (ZuSdk::ZuAudioController* audio = ZuSdk::ZuAudioController::Instance())
        audio->SetSoundOn(!ZuSdk::ZuAudioController::isSoundOn);
    // Read back after the change rather than assumed: with no controller nothing flips, and the
    // tick stays as it was.
    LoadSound();
}

void LSetting::BtMusicClickListener() {
    PlayGameSound("sfx_buttonclick");
    if (ZuSdk::ZuAudioController* audio = ZuSdk::ZuAudioController::Instance())
        audio->SetMusicOn(!ZuSdk::ZuAudioController::isMusicOn);
    LoadMusic();
}

void LSetting::BtVibrationClickListener() {
    PlayGameSound("sfx_buttonclick");
    // Instance() comes before the switch is read, so the stored value is loaded by the time it is
    // negated. The other order could flip a value not yet read from the store.
    if (HapticController* haptics = HapticController::Instance()) haptics->SetOnOff(!HapticController::isHapticOn);
    LoadHaptic();
}

void LSetting::BtCountryClickListener() { PlayGameSound("sfx_buttonclick"); }

} // namespace Dino
