/*
 * Turns a tap on a star into either a finished popup or an open feedback form, and sends the
 * form's text together with the star count. The listeners are bound once in StartLayer, and
 * ShowLayer wipes what an earlier use left behind. The handlers only close the layer; the
 * continuation is run by HideLayer alone, so it does not depend on which button was used.
 */
#include "game/screens/LPopupRate.h"

#include "framework/app/ZuRateAppController.h"
#include "game/play/GameAudio.h"
#include "game/play/ObjectActive.h"
#include "game/screens/ScreenButtons.h"

#include <algorithm>
#include <string>
#include <utility>

namespace Dino {

void LPopupRate::StartLayer() {
    ZuLayer::StartLayer();
    BindButton(btClose, this, &LPopupRate::BtCloseClickListener);
    Engine::Ref<LPopupRate> self(this);
    // The captured number counts from 1, so element 0 reports star 1. The Ref is tested at the
    // tap, before the layer is touched.
    for (size_t i = 0; i < btSelectStars.size(); ++i)
        if (Engine::Button* button = btSelectStars[i].Get())
            button->onClick.AddListener([self, index = int(i) + 1] {
                if (self) self->BtSelectStarClickListener(index);
            });
    if (Engine::Button* submit = btSubmit.Get())
        submit->onClick.AddListener([self] {
            if (self) self->BtSubmitClickListener(0);
        });
}

void LPopupRate::ShowLayer() {
    ZuLayer::ShowLayer();
    // A reused popup starts as a new one: no stars, the form closed and empty.
    star = 0;
    for (const auto& go : goStars) SetActive(go, false);
    for (const auto& go : goFeedBacks) SetActive(go, false);
    if (inputFeedback) inputFeedback->SetText("");
}

void LPopupRate::HideLayer() {
    ZuLayer::HideLayer();
    // Taken out first: the continuation opens the results, which may show this popup's
    // successor before returning.
    std::function<void()> done = std::move(doneCallback);
    // A moved-from std::function has an unspecified state, so it is emptied explicitly and a
    // second hide runs nothing.
    doneCallback = nullptr;
    if (done) done();
}

void LPopupRate::BtSelectStarClickListener(int index) {
    PlayGameSound("sfx_buttonclick");
    index = std::clamp(index, 1, 5);
    // For index 3, elements 0 to 2 light up and the rest go dark, so a lower second choice also
    // takes stars away.
    for (size_t i = 0; i < goStars.size(); ++i) SetActive(goStars[i], int(i) < index);
    star = index;
    if (index > 4) {
        Close();
        if (ZuSdk::ZuRateAppController* rate = ZuSdk::ZuRateAppController::Instance()) rate->ShowRate();
        return;
    }
    // The first element stands for the whole form: if it is missing or already active, nothing is
    // switched.
    if (!goFeedBacks.empty() && goFeedBacks.front() && !goFeedBacks.front()->activeSelf())
        for (const auto& go : goFeedBacks) SetActive(go, true);
}

void LPopupRate::BtSubmitClickListener(int /*index*/) {
    PlayGameSound("sfx_buttonclick");
    Close();
    const std::string text = inputFeedback ? inputFeedback->text : std::string();
    if (ZuSdk::ZuRateAppController* rate = ZuSdk::ZuRateAppController::Instance())
        rate->SendFeedback(std::to_string(star), text);
}

void LPopupRate::BtCloseClickListener() {
    PlayGameSound("sfx_buttonclick");
    Close();
}

} // namespace Dino
