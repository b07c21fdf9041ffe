#pragma once
// BtnOnOffSound: a switch button for the SoundManager's sound, music and vibration switches.
// On its first frame it takes the Button on its object; a click inverts each switch it is set
// for (sound, then music, then vibration) and refreshes its look: `bodyOn` while the shown
// switch is on, `bodyOff` while it is off. The shown switch is the last set one in the order
// sound, music, vibration (a button for sound and music shows music); none set shows off.

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Button.h"

namespace KelvoCommon {

class BtnOnOffSound : public Engine::Behaviour {
public:
    bool sound = false;
    bool music = false;
    bool vibration = false;
    Engine::Ref<Engine::GameObject> bodyOn;
    Engine::Ref<Engine::GameObject> bodyOff;
    Engine::Ref<Engine::Button> btnClick;

    template <class B>
    static void Reflect(B& b) {
        b.Field("sound", &BtnOnOffSound::sound)
            .Field("music", &BtnOnOffSound::music)
            .Field("vibration", &BtnOnOffSound::vibration)
            .Field("bodyOn", &BtnOnOffSound::bodyOn)
            .Field("bodyOff", &BtnOnOffSound::bodyOff);
    }

    void Start() override;
    void OnDestroy() override;
    void OnClick();
    void Refresh();

private:
    int clickToken_ = 0;
};

} // namespace KelvoCommon
