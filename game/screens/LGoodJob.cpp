/*
 * Shows the results of a finished game and pays them out once. Init sets the base gold and starts
 * an endless sweep whose steps keep moneyX in line with the pointer. Both buttons end in Finish,
 * one with money, the other with moneyX after a granted ad. They share the gate answered_: it
 * starts true, Init opens it and the first accepted answer shuts it, so neither button responds
 * before Init.
 */
#include "game/screens/LGoodJob.h"

#include "framework/services/ZuCommon.h"
#include "game/play/GameAudio.h"
#include "game/play/GamePlayController.h"
#include "game/play/ShopAreaController.h"
#include "game/screens/GoodJobRoulette.h"
#include "game/screens/RewardedOffer.h"
#include "game/play/GameNames.h"
#include "game/screens/RoundRewards.h"
#include "game/screens/ScreenButtons.h"
#include "game/screens/ScreenHelpers.h"
#include "platform/engine/Extensions.h"
#include "platform/tween/Tween.h"
#include "sdk/AnalyticsManager.h"

#include <string>

namespace Dino {

void LGoodJob::StartLayer() {
    ZuLayer::StartLayer();
    BindButton(btClose, this, &LGoodJob::BtCloseClickListener);
    BindButton(btGetMore, this, &LGoodJob::BtReviveClickListener);
}

void LGoodJob::ShowLayer() {
    ZuLayer::ShowLayer();
    GamePlayController::PauseGame(false);
}

void LGoodJob::HideLayer() {
    ZuLayer::HideLayer();
    ltSpin.Cancel();
    if (ShopAreaController* shop = ShopAreaController::Instance()) shop->HideAll();
    GamePlayController::UnPauseGame();
}

void LGoodJob::Init(int levelMax, int streakCountMax) {
    answered_ = false;
    money = double(levelMax * 10);
    if (txtLevel) txtLevel->SetText("Lv." + std::to_string(levelMax));
    if (txtStreak) txtStreak->SetText(std::to_string(streakCountMax));
    SetSprite(imgShowcase.Get(), DinoIconForLevel(levelMax));
    const GamePlayController* controller = GamePlayController::Instance();
    ShopAreaController* shop = ShopAreaController::Instance();
    if (shop && controller && controller->_data)
        shop->ShowDinoUnlock(controller->_data->GetEnemyIdByLevel(levelMax), "Idle");
    LoadRoulet();
}

void LGoodJob::LoadRoulet() {
    ltSpin.Cancel();
    if (goWinArrow) goWinArrow->transform()->SetLocalPosition(glm::vec3(0.0f));
    moneyX = money * 2;
    if (txtMoney) txtMoney->SetText(FormatF0(money));
    if (txtMoneyX) txtMoneyX->SetText(ZuSdk::ZuCommon::ConvertStringMoney(moneyX, "."));
    // Clears the change check, so the first step of this sweep is not compared with the multiplier
    // the last sweep ended on.
    xLast = -1;
    Engine::Ref<LGoodJob> self(this);
    ltSpin = Engine::Tween::Value(0.0f, 1.0f, GoodJobRoulette::kSeconds,
                                  [self](float v) {
                                      if (LGoodJob* layer = self.Get()) layer->RouletStep(v);
                                  })
                 .SetEase(Engine::Ease::Linear)
                 .SetLoopPingPong(-1)
                 .SetIgnoreTimeScale()
                 .SetLink(this);
}

void LGoodJob::RouletStep(float v) {
    if (goWinArrow) goWinArrow->transform()->SetLocalPosition({GoodJobRoulette::PointerX(v), 0, 0});
    const int m = GoodJobRoulette::Multiplier(v);
    // The arrow has already moved; steps that stay on the same multiplier stop here, so the text
    // is rebuilt only on a change.
    if (float(m) == xLast) return;
    // Worked out from money, not from the previous moneyX, so multipliers don't compound: with
    // money 70, going from 2 to 3 gives 210.
    moneyX = money * m;
    if (txtMoneyX) txtMoneyX->SetText(ZuSdk::ZuCommon::ConvertStringMoney(moneyX, "."));
    xLast = float(m);
}

void LGoodJob::Finish(double amount) {
    Close();
    ShowRankNew();
    PayGold(amount);
}

void LGoodJob::BtCloseClickListener() {
    if (answered_) return;
    answered_ = true;
    PlayGameSound("sfx_buttonclick");
    Finish(money);
}

void LGoodJob::BtReviveClickListener() {
    if (answered_) return;
    PlayGameSound("sfx_buttonclick");
    // Paused, not cancelled, so a refused ad can resume the sweep from the same point. answered_
    // stays false meanwhile, so closing still pays the base amount and a later grant is then
    // ignored.
    ltSpin.Pause();
    Engine::Ref<LGoodJob> self(this);
    OfferRewarded(
        std::string(Placements::GoodJobGetMore), {},
        [self] {
            LGoodJob* layer = self.Get();
            if (!layer || layer->answered_) return;
            // Set before the delay starts, or the close button could pay the base amount as well
            // during the wait.
            layer->answered_ = true;
            layer->ltSpin.Cancel();
            Kelvo::AnalyticsManager::Log("ad_bonusgold");
            if (layer->graphicRaycaster) layer->graphicRaycaster->SetEnabled(false);
            // Copied now because Finish runs later, when a new Init may have changed moneyX.
            const double amount = layer->moneyX;
            Engine::Extensions::StartDelayIgnoreUnscaleAction(layer, kGetMoreCloseDelay, [self, amount] {
                if (LGoodJob* l = self.Get()) l->Finish(amount);
            });
        },
        [self] {
            if (LGoodJob* layer = self.Get(); layer && !layer->answered_) layer->ltSpin.Resume();
        });
}

} // namespace Dino
