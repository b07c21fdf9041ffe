#pragma once
// The demo's main menu (Bootom, Normal): opens the shop panel (a slide that covers it) and the
// reward popup, and on first load the top bar. Its music plays whenever it is on top.

#include "framework/ui/ZuLayer.h"
#include "platform/ui/Button.h"

namespace Dino {

class LDemoMenu : public ZuSdk::ZuLayer {
public:
    Engine::Ref<Engine::Button> btShop;
    Engine::Ref<Engine::Button> btReward;

    template <class B>
    static void Reflect(B& b) {
        b.template Inherit<ZuSdk::ZuLayer>();
        b.Field("btShop", &LDemoMenu::btShop).Field("btReward", &LDemoMenu::btReward);
    }

    void StartLayer() override;
    void FirstLoadLayer() override;
    void ShowLayer() override;
    void ReloadLayer() override;
};

} // namespace Dino
