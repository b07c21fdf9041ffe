#pragma once
// The demo of the layout and behaviour helpers (Bootom, Popup): a gradient sky panel, a
// latency badge set by three buttons (GOOD, SLOW, BAD), a spinning coin and a pulsing button,
// and a tip that fades in and hides itself a moment after TIP is pressed.

#include "framework/ui/ZuLayer.h"
#include "framework/ui/ZuWifi.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace Dino {

class LDemoHelpers : public ZuSdk::ZuLayer {
public:
    // Latencies the three buttons show, in milliseconds.
    static constexpr float kGoodMs = 40, kSlowMs = 175, kBadMs = 320;

    Engine::Ref<ZuSdk::ZuWifi> wifi;
    Engine::Ref<Engine::Button> btGood;
    Engine::Ref<Engine::Button> btSlow;
    Engine::Ref<Engine::Button> btBad;
    Engine::Ref<Engine::Button> btTip;
    Engine::Ref<Engine::GameObject> goTip;
    Engine::Ref<Engine::Button> btClose;

    template <class B>
    static void Reflect(B& b) {
        b.template Inherit<ZuSdk::ZuLayer>();
        b.Field("wifi", &LDemoHelpers::wifi)
            .Field("btGood", &LDemoHelpers::btGood)
            .Field("btSlow", &LDemoHelpers::btSlow)
            .Field("btBad", &LDemoHelpers::btBad)
            .Field("btTip", &LDemoHelpers::btTip)
            .Field("goTip", &LDemoHelpers::goTip)
            .Field("btClose", &LDemoHelpers::btClose);
    }

    void StartLayer() override;
    void ShowLayer() override;
};

} // namespace Dino
