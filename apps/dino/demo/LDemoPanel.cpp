/*
 * Opens the reward popup or closes itself from its two buttons, and on each ShowLayer switches the
 * music and renews the visit count.
 */
#include "apps/dino/demo/LDemoPanel.h"

#include "apps/dino/demo/DemoUi.h"

namespace Dino {

void LDemoPanel::StartLayer() {
    ZuLayer::StartLayer();
    Engine::Ref<LDemoPanel> self(this);
    if (btReward)
        btReward->onClick.AddListener([] {
            PlayDemoClick();
            OpenDemoLayer("LDemoPopup");
        });
    if (btBack)
        btBack->onClick.AddListener([self] {
            PlayDemoClick();
            if (self) self->Close();
        });
}

void LDemoPanel::ShowLayer() {
    ZuLayer::ShowLayer();
    PlayDemoMusic("bgm_gameplay");
    // Counted before the text is set, so the first opening reads VISIT 1.
    ++visits;
    if (txtVisits) txtVisits->SetText("VISIT " + std::to_string(visits));
}

} // namespace Dino
