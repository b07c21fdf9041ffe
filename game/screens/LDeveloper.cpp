/*
 * Flips one shared flag and pushes it to whichever parts of the interface exist at that moment.
 * The layer keeps no copy of the flag, so its icon is worked out again on each show and each
 * press.
 */
#include "game/screens/LDeveloper.h"

#include "framework/ui/ZuLayerController.h"
#include "game/play/DeveloperUi.h"
#include "game/play/GameAudio.h"
#include "game/play/GamePlayController.h"
#include "game/play/ObjectActive.h"
#include "game/play/UIAttackPad.h"
#include "game/screens/LGamePlay.h"
#include "game/screens/LMainMenu.h"
#include "game/screens/LMoneyBar.h"
#include "game/screens/ScreenButtons.h"

namespace Dino {

void LDeveloper::StartLayer() {
    ZuLayer::StartLayer();
    BindButton(btHide, this, &LDeveloper::BtHideClickListener);
}

void LDeveloper::ShowLayer() {
    ZuLayer::ShowLayer();
    LoadIcon();
}

void LDeveloper::BtHideClickListener() {
    PlayGameSound("sfx_buttonclick");
    // The flag changes first because ShowHideUI and LoadIcon both act on its new value.
    DeveloperUi::isHide = !DeveloperUi::isHide;
    ShowHideUI();
    LoadIcon();
}

// A target that does not exist right now is skipped. The HUD gets the flag as an argument, while
// the menu, the gold counter and the pad are called without one.
void LDeveloper::ShowHideUI() {
    if (ZuSdk::ZuLayerController* layers = ZuSdk::ZuLayerController::Instance()) {
        if (LMainMenu* menu = layers->GetLayer<LMainMenu>()) menu->ShowHideUI();
        if (LGamePlay* hud = layers->GetLayer<LGamePlay>()) hud->ShowHideUI(DeveloperUi::isHide);
        if (LMoneyBar* bar = layers->GetLayer<LMoneyBar>()) bar->SnapToWanted();
    }
    if (GamePlayController* controller = GamePlayController::Instance())
        if (UIAttackPad* pad = controller->_control.Get()) pad->ShowHideUI();
}

void LDeveloper::LoadIcon() {
    SetActive(goShownIcon, !DeveloperUi::isHide);
    SetActive(goHiddenIcon, DeveloperUi::isHide);
}

} // namespace Dino
