/*
 * Connects a button to the SoundManager switches. The state lives in SoundManager, so Refresh
 * rereads it at start and after each click.
 */
#include "sdk/common/BtnOnOffSound.h"

#include "platform/engine/Log.h"
#include "sdk/common/SoundManager.h"

namespace KelvoCommon {

void BtnOnOffSound::Start() {
    btnClick = GetComponent<Engine::Button>();
    if (Engine::Button* button = btnClick.Get()) {
        // The listener holds a Ref instead of a raw this, so a call after the component is gone
        // does nothing.
        clickToken_ = button->onClick.AddListener([self = Engine::Ref<BtnOnOffSound>(this)] {
            if (BtnOnOffSound* live = self.Get()) live->OnClick();
        });
    } else {
        Engine::Log::Warning("BtnOnOffSound on '" + name() + "' has no Button on its object; it only shows the switch");
    }
    Refresh();
}

void BtnOnOffSound::OnDestroy() {
    if (Engine::Button* button = btnClick.Get()) button->onClick.RemoveListener(clickToken_);
}

// Each switch is inverted on its own, not set to a common value: with sound on and music off, one
// click gives sound off and music on.
void BtnOnOffSound::OnClick() {
    if (sound) SoundManager::OnSound(!SoundManager::onSound);
    if (music) SoundManager::OnMusic(!SoundManager::onMusic);
    if (vibration) SoundManager::OnVibration(!SoundManager::onVibration);
    Refresh();
}

void BtnOnOffSound::Refresh() {
    bool isOn = false;
    if (sound) isOn = SoundManager::onSound;
    if (music) isOn = SoundManager::onMusic;
    if (vibration) isOn = SoundManager::onVibration;
    if (Engine::GameObject* on = bodyOn.Get()) on->SetActive(isOn);
    if (Engine::GameObject* off = bodyOff.Get()) off->SetActive(!isOn);
}

} // namespace KelvoCommon
