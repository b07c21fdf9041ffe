/*
 * Wires the reward popup's buttons and numbers each popup by how many of its kind are already
 * shown. The btMore button opens the same layer again, which is how the number grows past 1.
 */
#include "apps/dino/demo/LDemoPopup.h"

#include "apps/dino/demo/DemoUi.h"
#include "framework/ui/ZuLayerController.h"

namespace Dino {

void LDemoPopup::StartLayer() {
    ZuLayer::StartLayer();
    Engine::Ref<LDemoPopup> self(this);
    const auto close = [self] {
        PlayDemoClick();
        if (self) self->Close();
    };
    if (btClaim) btClaim->onClick.AddListener(close);
    if (btClose) btClose->onClick.AddListener(close);
    if (btMore)
        btMore->onClick.AddListener([] {
            PlayDemoClick();
            OpenDemoLayer("LDemoPopup");
        });
}

void LDemoPopup::ShowLayer() {
    ZuLayer::ShowLayer();
    // Not stacked yet: the popups already shown are the ones below this one.
    int below = 0;
    // Other kinds of layer at this position are left out by their key; without a controller the
    // title is REWARD 1.
    if (ZuSdk::ZuLayerController* controller = ZuSdk::ZuLayerController::Instance())
        for (const auto& layer : controller->LayersAt(position))
            if (layer && layer->layerKey == layerKey) ++below;
    if (txtTitle) txtTitle->SetText("REWARD " + std::to_string(below + 1));
}

} // namespace Dino
