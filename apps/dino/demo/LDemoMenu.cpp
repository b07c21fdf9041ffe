/*
 * Connects the menu's buttons to other demo layers, toasts and the message popup, and keeps a gift
 * countdown going across the menu's openings. StartLayer adds the listeners; ShowLayer and
 * ReloadLayer both start the music and resume a stopped count, but only ShowLayer refills one that
 * has run out. FirstLoadLayer opens the layers that go with the menu.
 */
#include "apps/dino/demo/LDemoMenu.h"

#include "apps/dino/demo/DemoUi.h"
#include "framework/ui/LPopup.h"
#include "framework/ui/ZuNotifyController.h"
#include "platform/engine/Log.h"

#include <array>
#include <utility>

namespace Dino {
namespace {

using ZuSdk::TypeNotify;

constexpr std::array<std::pair<const char*, TypeNotify>, 4> kToasts{{
    {"NOT ENOUGHT GOLD", TypeNotify::Error},
    {"CHECK INTERNET. PLEASE TRY AGAIN", TypeNotify::Normal},
    {"Reward collected!", TypeNotify::Success},
    {"Disk full. Please check!", TypeNotify::Other},
}};

void Toast(const char* text, TypeNotify type) {
    if (ZuSdk::ZuNotifyController* toasts = ZuSdk::ZuNotifyController::Instance())
        toasts->AddNotify(text, type);
    else
        Engine::Log::Warning(std::string("No toast manager; not shown: ") + text);
}

} // namespace

void LDemoMenu::StartLayer() {
    ZuLayer::StartLayer();
    Engine::Ref<LDemoMenu> self(this);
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
    if (btToast)
        btToast->onClick.AddListener([self] {
            PlayDemoClick();
            if (self) self->ShowNextToast();
        });
    if (btMessage)
        btMessage->onClick.AddListener([] {
            PlayDemoClick();
            // The answer arrives later in the callback, which holds nothing of the menu and so
            // does not need it to be still there.
            ZuSdk::LPopup::OpenPopup(
                "NOTIFICATION", "50_PopupContents/SYS_UNSTABLE_CONNECTION", "OK", "LATE",
                [](bool ok) { Toast(ok ? "You chose OK" : "You chose LATE", TypeNotify::Success); }, true, false);
        });
    if (ZuSdk::ZuCountDownLite* timer = giftTimer.Get()) {
        const Engine::Ref<ZuSdk::ZuCountDownLite> ref(timer);
        timer->OnCountDownComplete = [ref] {
            if (ZuSdk::ZuCountDownLite* t = ref.Get()) t->ShowTextOnly("GIFT READY", true);
        };
    }
}

void LDemoMenu::ShowLayer() {
    ZuLayer::ShowLayer();
    PlayDemoMusic("bgm_menu");
    ZuSdk::ZuCountDownLite* timer = giftTimer.Get();
    if (!timer || !timer->isCountDone) return;
    // A count still running was left alone above. A stopped one goes on from what is left, say 40
    // seconds; at zero it is first filled to 90.
    if (timer->seconds <= 0) timer->SetSeconds(kGiftSeconds);
    timer->StartCountDown();
}

void LDemoMenu::ReloadLayer() {
    ZuLayer::ReloadLayer();
    PlayDemoMusic("bgm_menu");
    // The slide-hide deactivated the menu, which ended its count; what is shown is left.
    ZuSdk::ZuCountDownLite* timer = giftTimer.Get();
    // With zero seconds left nothing restarts here, so GIFT READY stays on show.
    if (timer && timer->isCountDone && timer->seconds > 0) timer->StartCountDown();
}

void LDemoMenu::ShowNextToast() {
    // Wraps round the table: with toastCount at 5, 5 % 4 picks entry 1, the second toast.
    const auto& [text, type] = kToasts[static_cast<size_t>(toastCount) % kToasts.size()];
    ++toastCount;
    Toast(text, type);
}

void LDemoMenu::FirstLoadLayer() {
    ZuLayer::FirstLoadLayer();
    OpenDemoLayer("LDemoBar");
    if (!DemoFirstLayer().empty()) OpenDemoLayer(DemoFirstLayer());
}

} // namespace Dino
