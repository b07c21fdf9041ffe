#include "apps/dino/demo/LDemoMenu.h"

#include "apps/dino/demo/DemoUi.h"

namespace Dino {

void LDemoMenu::StartLayer() {
    ZuLayer::StartLayer();
    if (btShop)
        btShop->onClick.AddListener([] {
            PlayDemoClick();
            OpenDemoLayer("LDemoPanel");
        });
    if (btReward)
        btReward->onClick.AddListener([] {
            PlayDemoClick();
            OpenDemoLayer("LDemoPopup");
        });
}

void LDemoMenu::ShowLayer() {
    ZuLayer::ShowLayer();
    PlayDemoMusic("bgm_menu");
}

void LDemoMenu::ReloadLayer() {
    ZuLayer::ReloadLayer();
    PlayDemoMusic("bgm_menu");
}

void LDemoMenu::FirstLoadLayer() {
    ZuLayer::FirstLoadLayer();
    OpenDemoLayer("LDemoBar");
}

} // namespace Dino
