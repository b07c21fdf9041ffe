/*
 * Wires the buttons of the helpers demo in StartLayer and resets what they changed in ShowLayer,
 * so a reopened layer begins without an old latency or tip.
 */
#include "apps/dino/demo/LDemoHelpers.h"

#include "apps/dino/demo/DemoUi.h"

namespace Dino {

void LDemoHelpers::StartLayer() {
    ZuLayer::StartLayer();
    Engine::Ref<LDemoHelpers> self(this);
    // Builds one listener per latency: the value is copied in, and the layer is checked through
    // the Ref at the press, as it may be gone by then.
    const auto latency = [self](float ms) {
        return [self, ms] {
            PlayDemoClick();
            if (self && self->wifi) self->wifi->SetValue(ms);
        };
    };
    if (btGood) btGood->onClick.AddListener(latency(kGoodMs));
    if (btSlow) btSlow->onClick.AddListener(latency(kSlowMs));
    if (btBad) btBad->onClick.AddListener(latency(kBadMs));
    if (btTip)
        btTip->onClick.AddListener([self] {
            PlayDemoClick();
            if (!self || !self->goTip) return;
            // Its ZuAutoHide starts again on every activation.
            self->goTip->SetActive(false);
            // Going off first makes this a fresh activation even when the tip is still showing.
            self->goTip->SetActive(true);
        });
    if (btClose)
        btClose->onClick.AddListener([self] {
            PlayDemoClick();
            if (self) self->Close();
        });
}

void LDemoHelpers::ShowLayer() {
    ZuLayer::ShowLayer();
    if (ZuSdk::ZuWifi* w = wifi.Get()) w->ClearUI();
    if (goTip) goTip->SetActive(false);
}

} // namespace Dino
