#pragma once
// The demo's main menu (Bootom, Normal): opens the shop panel (a slide that covers it) and the
// reward popup, and on first load the top bar. Its music plays whenever it is on top. Two more
// buttons show the framework's messages: a toast (each press the next of four kinds) and the
// message popup LPopup, whose answer comes back as a toast. A free-gift countdown runs on it:
// it pauses while the shop slides the menu away, goes on when the menu is back, says "GIFT
// READY" at its end, and starts again the next time the menu opens.

#include "framework/ui/ZuCountDownLite.h"
#include "framework/ui/ZuLayer.h"
#include "platform/ui/Button.h"

namespace Dino {

class LDemoMenu : public ZuSdk::ZuLayer {
public:
    Engine::Ref<Engine::Button> btShop;
    Engine::Ref<Engine::Button> btReward;
    Engine::Ref<Engine::Button> btToast;
    Engine::Ref<Engine::Button> btMessage;
    int toastCount = 0;
    Engine::Ref<ZuSdk::ZuCountDownLite> giftTimer;

    // Seconds the free gift takes.
    static constexpr float kGiftSeconds = 90;

    template <class B>
    static void Reflect(B& b) {
        b.template Inherit<ZuSdk::ZuLayer>();
        b.Field("btShop", &LDemoMenu::btShop)
            .Field("btReward", &LDemoMenu::btReward)
            .Field("btToast", &LDemoMenu::btToast)
            .Field("btMessage", &LDemoMenu::btMessage)
            .Field("toastCount", &LDemoMenu::toastCount)
            .Field("giftTimer", &LDemoMenu::giftTimer);
    }

    void StartLayer() override;
    void FirstLoadLayer() override;
    void ShowLayer() override;
    void ReloadLayer() override;

private:
    void ShowNextToast();
};

} // namespace Dino
