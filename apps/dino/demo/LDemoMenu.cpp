#include "apps/dino/demo/LDemoMenu.h"

#include "apps/dino/demo/DemoUi.h"

namespace Dino {

void LDemoMenu::StartLayer() {
    ZuLayer::StartLayer();
    if (btShop) btShop->onClick.AddListener([] { OpenDemoLayer("LDemoPanel"); });
    if (btReward) btReward->onClick.AddListener([] { OpenDemoLayer("LDemoPopup"); });
    if (ZuSdk::ZuCountDownLite* timer = giftTimer.Get()) {
        const Engine::Ref<ZuSdk::ZuCountDownLite> ref(timer);
        timer->OnCountDownComplete = [ref] {
            if (ZuSdk::ZuCountDownLite* t = ref.Get()) t->ShowTextOnly("GIFT READY", true);
        };
    }
}

void LDemoMenu::ShowLayer() {
    ZuLayer::ShowLayer();
    ZuSdk::ZuCountDownLite* timer = giftTimer.Get();
    if (!timer || !timer->isCountDone) return;
    if (timer->seconds <= 0) timer->SetSeconds(kGiftSeconds);
    timer->StartCountDown();
}

void LDemoMenu::ReloadLayer() {
    ZuLayer::ReloadLayer();
    // The slide-hide deactivated the menu, which ended its count; what is shown is left.
    ZuSdk::ZuCountDownLite* timer = giftTimer.Get();
    if (timer && timer->isCountDone && timer->seconds > 0) timer->StartCountDown();
}

void LDemoMenu::FirstLoadLayer() {
    ZuLayer::FirstLoadLayer();
    OpenDemoLayer("LDemoBar");
}

} // namespace Dino
