#pragma once
// LSetting: the settings popup opened from the menu. Sound effects, music and vibration
// switches, the player's country flag and the application version.
//
// The ticks are read from the live switches each time the popup is shown, so a switch changed
// elsewhere shows right. Every button clicks first and toggles after: switching sound effects
// off still clicks, switching them on does not. The switches keep themselves (the audio
// controller and the haptics controller write their settings keys); the flag button only
// clicks.

#include "framework/ui/ZuLayer.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Dino {

class LSetting : public ZuSdk::ZuLayer {
public:
    Engine::Ref<Engine::GameObject> goSoundTick;
    Engine::Ref<Engine::GameObject> goMusicTick;
    Engine::Ref<Engine::GameObject> goVibrationTick;
    Engine::Ref<Engine::Image> imgCountry;
    Engine::Ref<Engine::Text> txtVersion;
    Engine::Ref<Engine::Button> btClose;
    Engine::Ref<Engine::Button> btSound;
    Engine::Ref<Engine::Button> btMusic;
    Engine::Ref<Engine::Button> btVibration;
    Engine::Ref<Engine::Button> btCountry;

    template <class B>
    static void Reflect(B& b) {
        b.template Inherit<ZuSdk::ZuLayer>();
        b.Field("goSoundTick", &LSetting::goSoundTick)
            .Field("goMusicTick", &LSetting::goMusicTick)
            .Field("goVibrationTick", &LSetting::goVibrationTick)
            .Field("imgCountry", &LSetting::imgCountry)
            .Field("txtVersion", &LSetting::txtVersion)
            .Field("btClose", &LSetting::btClose)
            .Field("btSound", &LSetting::btSound)
            .Field("btMusic", &LSetting::btMusic)
            .Field("btVibration", &LSetting::btVibration)
            .Field("btCountry", &LSetting::btCountry);
    }

    void LoadSound();
    void LoadMusic();
    void LoadHaptic();
    // The flag of the save record's country (the default flag for an unknown code).
    void LoadCountry();

    // Interstitial "UI_LSetting_BtClose", then close.
    void BtCloseClickListener();
    void BtSoundClickListener();
    void BtMusicClickListener();
    void BtVibrationClickListener();
    void BtCountryClickListener();

    void StartLayer() override;
    // "Version " + the application version, then the ticks and the flag.
    void ShowLayer() override;
};

} // namespace Dino
