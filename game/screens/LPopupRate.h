#pragma once
// LPopupRate: the rating popup, opened once per install after the first game with more than
// 10 kills, before the results. Every way of closing it runs doneCallback once, when the
// popup hides: the controller then marks the popup shown and goes on to the results.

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

    template <class B>
    static void Reflect(B& b) {
        b.template Inherit<ZuSdk::ZuLayer>();
        b.Field("inputFeedback", &LPopupRate::inputFeedback)
            .Field("goFeedBacks", &LPopupRate::goFeedBacks)
            .Field("goStars", &LPopupRate::goStars)
            .Field("star", &LPopupRate::star)
            .Field("btClose", &LPopupRate::btClose);
    }

    void Init(std::function<void()> onClose) { doneCallback = std::move(onClose); }
    void SetDoneCallback(std::function<void()> callback) override { Init(std::move(callback)); }

    void BtCloseClickListener();

    void StartLayer() override;
    void HideLayer() override;
};

} // namespace Dino
