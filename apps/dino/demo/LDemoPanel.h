#pragma once
// The demo's shop panel (Bootom, Slide): slides in over the menu with its own music, counts its
// visits, opens the reward popup above itself and slides back out.

#include "framework/ui/ZuLayer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace Dino {

class LDemoPanel : public ZuSdk::ZuLayer {
public:
    Engine::Ref<Engine::Button> btReward;
    Engine::Ref<Engine::Button> btBack;
    Engine::Ref<Engine::Text> txtVisits;
    int visits = 0;

    template <class B>
    static void Reflect(B& b) {
        b.template Inherit<ZuSdk::ZuLayer>();
        b.Field("btReward", &LDemoPanel::btReward)
            .Field("btBack", &LDemoPanel::btBack)
            .Field("txtVisits", &LDemoPanel::txtVisits);
    }

    void StartLayer() override;
    // Every opening, reused ones included.
    void ShowLayer() override;
};

} // namespace Dino
