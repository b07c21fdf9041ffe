#include "apps/dino/demo/LDemoMenu.h"

#include "apps/dino/demo/DemoUi.h"

namespace Dino {

void LDemoMenu::StartLayer() {
    ZuLayer::StartLayer();
    if (btShop) btShop->onClick.AddListener([] { OpenDemoLayer("LDemoPanel"); });
    if (btReward) btReward->onClick.AddListener([] { OpenDemoLayer("LDemoPopup"); });
}

void LDemoMenu::FirstLoadLayer() {
    ZuLayer::FirstLoadLayer();
    OpenDemoLayer("LDemoBar");
}

} // namespace Dino
