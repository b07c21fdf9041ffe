#pragma once
// LGoodJob: the results of a game. Pays level × 10 gold, or, for a rewarded ad, that amount
// times the multiplier under the roulette's pointer at the moment the button was pressed
// (GoodJobRoulette.h). Either way the ranking follows. Pauses the game while shown; the
// roulette runs on real time.
//
// The roulette (ltSpin) is cancelled whenever the layer hides and before every new sweep, so
// a reused layer never has an old sweep writing the pointer or moneyX.

#include "framework/ui/ZuLayer.h"
#include "game/play/GamePlayScreens.h"
#include "platform/engine/Ref.h"
#include "platform/tween/TweenHandle.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Dino {

class LGoodJob : public ZuSdk::ZuLayer, public GoodJobView {
public:
    static constexpr float kGetMoreCloseDelay = 0.5f; // real seconds after a granted ad

    Engine::Ref<Engine::Text> txtLevel;
    Engine::Ref<Engine::Text> txtStreak;
    Engine::Ref<Engine::Text> txtMoney;
    Engine::Ref<Engine::Text> txtMoneyX;
    Engine::Ref<Engine::GameObject> goWinArrow;
    double money = 0;
    double moneyX = 0;
    float xLast = -1;
    Engine::TweenHandle ltSpin;
    Engine::Ref<Engine::Image> imgShowcase; // the reached species on the screen's own card
    Engine::Ref<Engine::Button> btClose;
    Engine::Ref<Engine::Button> btGetMore;

    template <class B>
    static void Reflect(B& b) {
        b.template Inherit<ZuSdk::ZuLayer>();
        b.Field("txtLevel", &LGoodJob::txtLevel)
            .Field("txtStreak", &LGoodJob::txtStreak)
            .Field("txtMoney", &LGoodJob::txtMoney)
            .Field("txtMoneyX", &LGoodJob::txtMoneyX)
            .Field("goWinArrow", &LGoodJob::goWinArrow)
            .Field("money", &LGoodJob::money)
            .Field("moneyX", &LGoodJob::moneyX)
            .Field("xLast", &LGoodJob::xLast)
            .Field("imgShowcase", &LGoodJob::imgShowcase)
            .Field("btClose", &LGoodJob::btClose)
            .Field("btGetMore", &LGoodJob::btGetMore);
    }

    void Init(int levelMax, int streakCountMax) override;
    // Restarts the sweep from the pointer's centre.
    void LoadRoulet();
    // One sweep step at value v (0 … 1).
    void RouletStep(float v);

    // Collect the base amount: close, ranking, pay money.
    void BtCloseClickListener();
    // Get more: the pointer freezes; rewarded ad; granted: pay moneyX after 0.5 s of real time.
    void BtReviveClickListener();

    void StartLayer() override;
    void ShowLayer() override;
    void HideLayer() override;

private:
    void Finish(double amount);

    bool answered_ = true; // until Init
};

} // namespace Dino
