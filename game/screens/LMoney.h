#pragma once
// LMoney: the short-lived overlay every gold reward is paid through. AddMoney credits the gold
// to the save record at once (the counter, LMoneyBar, shows the new total before any coin
// moves), pops "+amount" and flies a burst of coins from the middle of the screen to the
// counter's coin icon, then closes itself and calls back once, after the last coin has landed.
//
//   LMoney::AddMoney(reward, [] { /* the coins have landed */ });
//
// Coins: 1 to 15 for amounts up to 15 (one per whole unit), 10–14 above 15, 15–24 above 25.
// Amounts of 0 or less do nothing and never call back. An amount between 0 and 1 launches no
// coin: it is credited and answered at once. Without the overlay (no layer controller, no
// template) the gold is still credited and the callback runs at once.
//
// Everything runs on real time, since rewards are paid over a paused game. A second AddMoney
// while an overlay flies opens a second overlay (the layer controller builds another instance
// of a shown layer); each runs its own burst and its own callback. The overlay lies in the Top
// stack with the counter, above every screen, and takes no input: presses go to what is below.

#include "framework/ui/ZuLayer.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Text.h"

#include <functional>
#include <vector>

namespace Dino {

class LMoney : public ZuSdk::ZuLayer {
public:
    Engine::Ref<Engine::Text> txtMoney;
    // Where coins land: a child of goMoneyContent anchored like the counter's coin icon, so the
    // two coincide at every screen shape.
    Engine::Ref<Engine::Transform> tranMoney;
    Engine::Ref<Engine::GameObject> goTxt;
    Engine::Ref<Engine::GameObject> goTxtMoney;
    Engine::Ref<Engine::GameObject> goMoneyTemplate;
    Engine::Ref<Engine::GameObject> goMoneyContent;
    std::vector<Engine::Ref<Engine::GameObject>> goMoneys; // reused in order
    int max = 0;                                           // coins launched since shown
    int count = 0;                                         // coins landed since shown
    std::function<void()> onDone;

    template <class B>
    static void Reflect(B& b) {
        b.template Inherit<ZuSdk::ZuLayer>();
        b.Field("txtMoney", &LMoney::txtMoney)
            .Field("tranMoney", &LMoney::tranMoney)
            .Field("goTxt", &LMoney::goTxt)
            .Field("goTxtMoney", &LMoney::goTxtMoney)
            .Field("goMoneyTemplate", &LMoney::goMoneyTemplate)
            .Field("goMoneyContent", &LMoney::goMoneyContent)
            .Field("goMoneys", &LMoney::goMoneys)
            .Field("max", &LMoney::max)
            .Field("count", &LMoney::count);
    }

    // Pays `money` and shows it; `callback` (may be empty) runs once when the burst is over.
    static void AddMoney(double money, std::function<void()> callback);

    // "+amount" (shown only above 1) and the coin burst.
    void ShowMoney(double money);
    // The coins for `number` flying to `tranEnd`, reusing `goItems` in order and cloning
    // `coinTemplate` under goMoneyContent when more are needed.
    void ShowEffect(double number, const Engine::GameObject& coinTemplate, const Engine::Transform& tranEnd,
                    std::vector<Engine::Ref<Engine::GameObject>>& goItems);

    // The number of coins an amount launches (random where a range applies).
    static int CoinCount(double number);

    void StartLayer() override;
    void ShowLayer() override;
    void HideLayer() override;

private:
    void CoinLanded(Engine::GameObject* coin);
    // Closes the overlay and hands the callback over, once.
    void Finish();
};

} // namespace Dino
