#pragma once
// LGameOver: opens when the player's dinosaur dies and offers a revive for a rewarded ad.
// The controller's continuation gets true for a revive, false when the game ends. Pauses the
// game while shown.

#include "framework/ui/ZuLayer.h"
#include "game/play/GamePlayScreens.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <functional>

namespace Dino {

class LGameOver : public ZuSdk::ZuLayer, public GameOverOffer {
public:
    Engine::Ref<Engine::Text> txtBack;
    Engine::Ref<Engine::Text> txtLevel;
    Engine::Ref<Engine::GameObject> goReviveLast;
    Engine::Ref<Engine::GameObject> goBtRevive;
    Engine::Ref<Engine::GameObject> goBtNoThank;
    Engine::Ref<Engine::GameObject> goBtReplay;
    Engine::Ref<Engine::Image> imgShowcase; // the reached species on the popup's own card
    std::function<void(bool)> onCallback;
    int level = 0;
    bool showRate = false; // the rating popup follows this game, so no interstitial here

    template <class B>
    static void Reflect(B& b) {
        b.template Inherit<ZuSdk::ZuLayer>();
        b.Field("txtBack", &LGameOver::txtBack)
            .Field("txtLevel", &LGameOver::txtLevel)
            .Field("goReviveLast", &LGameOver::goReviveLast)
            .Field("goBtRevive", &LGameOver::goBtRevive)
            .Field("goBtNoThank", &LGameOver::goBtNoThank)
            .Field("goBtReplay", &LGameOver::goBtReplay)
            .Field("imgShowcase", &LGameOver::imgShowcase)
            .Field("level", &LGameOver::level)
            .Field("showRate", &LGameOver::showRate);
    }

    // Revive offer while reviveCount < RemoteConfig reviveMax (with the last-revive hint on
    // the last one), else only the replay button.
    void Init(int level, int reviveCount, double totalKill, std::function<void(bool)> callback) override;

    // Decline and replay: interstitial unless the rating popup follows; close; callback(false).
    void BtCloseClickListener();
    // Rewarded ad; granted: callback(true), close. Not granted: toast, the offer stays.
    void BtReviveClickListener();

    void StartLayer() override;
    void ShowLayer() override;
    void HideLayer() override;
};

} // namespace Dino
