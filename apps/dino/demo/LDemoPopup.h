#pragma once
// The demo's reward popup (Bootom, Popup): pops in over whatever is below, can open a second
// one above itself, and pops out on its claim or close button.

#include "framework/ui/ZuLayer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace Dino {

class LDemoPopup : public ZuSdk::ZuLayer {
public:
    Engine::Ref<Engine::Button> btClaim;
    Engine::Ref<Engine::Button> btMore;
    Engine::Ref<Engine::Button> btClose;
    Engine::Ref<Engine::Text> txtTitle;

    template <class B>
    static void Reflect(B& b) {
        b.template Inherit<ZuSdk::ZuLayer>();
        b.Field("btClaim", &LDemoPopup::btClaim)
            .Field("btMore", &LDemoPopup::btMore)
            .Field("btClose", &LDemoPopup::btClose)
            .Field("txtTitle", &LDemoPopup::txtTitle);
    }

    void StartLayer() override;
    // Titles the popup by how many reward popups it sits on ("REWARD 2" over another one).
    void ShowLayer() override;
};

} // namespace Dino
