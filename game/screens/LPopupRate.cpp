#include "game/screens/LPopupRate.h"

#include "game/play/GameAudio.h"
#include "game/screens/ScreenButtons.h"

#include <utility>

namespace Dino {

void LPopupRate::StartLayer() {
    ZuLayer::StartLayer();
    BindButton(btClose, this, &LPopupRate::BtCloseClickListener);
}

void LPopupRate::HideLayer() {
    ZuLayer::HideLayer();
    // Taken out first: the continuation opens the results, which may show this popup's
    // successor before returning.
    std::function<void()> done = std::move(doneCallback);
    doneCallback = nullptr;
    if (done) done();
}

void LPopupRate::BtCloseClickListener() {
    PlayGameSound("sfx_buttonclick");
    Close();
}

} // namespace Dino
