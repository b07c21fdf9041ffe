#pragma once
// LPopupRate: the rating popup, opened once per install after the first game with more than
// 10 kills, before the results. Every way of closing it runs doneCallback once, when the
// popup hides: the controller then marks the popup shown and goes on to the results.
//
// Tapping star n (1-5) fills stars 1..n. Five close the popup and hand over to the in-app
// review (ZuRateAppController::ShowRate, which falls back to the store page). Fewer open the
// feedback form, once: it stays open while the stars change, and its submit button closes the
// popup and posts the stars (as decimal text) with the typed text. Each show starts empty.

#include "framework/ui/ZuLayer.h"
#include "game/play/GamePlayScreens.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"

#include <functional>
#include <vector>

namespace Dino {

class LPopupRate : public ZuSdk::ZuLayer, public RatePopupView {
public:
    Engine::Ref<Engine::InputField> inputFeedback;
    std::vector<Engine::Ref<Engine::GameObject>> goFeedBacks; // the feedback form
    std::vector<Engine::Ref<Engine::GameObject>> goStars;     // in order
    std::function<void()> doneCallback;
    int star = 0; // stars chosen; 0 until a star is tapped
    Engine::Ref<Engine::Button> btClose;
    std::vector<Engine::Ref<Engine::Button>> btSelectStars; // star n is element n - 1
    Engine::Ref<Engine::Button> btSubmit;

    template <class B>
    static void Reflect(B& b) {
        b.template Inherit<ZuSdk::ZuLayer>();
        b.Field("inputFeedback", &LPopupRate::inputFeedback)
            .Field("goFeedBacks", &LPopupRate::goFeedBacks)
            .Field("goStars", &LPopupRate::goStars)
            .Field("star", &LPopupRate::star)
            .Field("btClose", &LPopupRate::btClose)
            .Field("btSelectStars", &LPopupRate::btSelectStars)
            .Field("btSubmit", &LPopupRate::btSubmit);
    }

    void Init(std::function<void()> onClose) { doneCallback = std::move(onClose); }
    void SetDoneCallback(std::function<void()> callback) override { Init(std::move(callback)); }

    // index: stars tapped, 1-5 (outside that, clamped).
    void BtSelectStarClickListener(int index);
    // Closes and sends the feedback; the index is not used.
    void BtSubmitClickListener(int index);
    void BtCloseClickListener();

    void StartLayer() override;
    void ShowLayer() override;
    void HideLayer() override;
};

} // namespace Dino
