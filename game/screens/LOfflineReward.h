#pragma once
// LOfflineReward: gold for the time away, offered by the gameplay controller once per start of
// the game scene when the player was away at least an hour (OfflineRewardView::Init). It pays
// `money` = second / secondMax × goldMax, or floor(money × kOfflineAd) after a rewarded ad.
// The label and the bar stop at secondMax (8 h by default); the gold does not: 20 h away
// pay 1000 with the defaults, as the reward was always tuned.
//
//   Init(8400)  // 2 h 20 min: "2.3h/8h", bar 0.29, "117" (116.67), the ad pays 349
//
// Closing it in any way restarts the offline period (UpdateLogoutTime, saved at once). The
// collect buttons restart it before they pay, so the save that holds the gold also holds the
// new period: a crash right after a collect can neither offer the reward again nor lose it.
// A rewarded ad that is not granted shows "Check INTERNET. Please try again!" and changes nothing.

#include "framework/ui/ZuLayer.h"
#include "game/play/GamePlayScreens.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Sequence.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Dino {

class LOfflineReward : public ZuSdk::ZuLayer, public OfflineRewardView {
public:
    Engine::Ref<Engine::Text> txtMoney;
    Engine::Ref<Engine::Text> txtAdBonus;        // "X" + kOfflineAd
    Engine::Ref<Engine::GameObject> goLoadingAd; // on the ad button until a rewarded ad is ready
    Engine::Ref<Engine::Text> txtTime;           // "2.5h/8h"
    Engine::Ref<Engine::Image> imgProgress;      // fill: the time away of secondMax
    float goldMax = 400;                         // gold for secondMax away
    float kOfflineAd = 3;                        // the ad's factor
    float secondMax = 28800;                     // where the label and the bar stop (8 h)
    double money = 0;
    double moneyBonus = 0;
    Engine::Ref<Engine::Button> btCollect;
    Engine::Ref<Engine::Button> btCollectAd;

    template <class B>
    static void Reflect(B& b) {
        b.template Inherit<ZuSdk::ZuLayer>();
        b.Field("txtMoney", &LOfflineReward::txtMoney)
            .Field("txtAdBonus", &LOfflineReward::txtAdBonus)
            .Field("goLoadingAd", &LOfflineReward::goLoadingAd)
            .Field("txtTime", &LOfflineReward::txtTime)
            .Field("imgProgress", &LOfflineReward::imgProgress)
            .Field("goldMax", &LOfflineReward::goldMax)
            .Field("kOfflineAd", &LOfflineReward::kOfflineAd)
            .Field("secondMax", &LOfflineReward::secondMax)
            .Field("money", &LOfflineReward::money)
            .Field("moneyBonus", &LOfflineReward::moneyBonus)
            .Field("btCollect", &LOfflineReward::btCollect)
            .Field("btCollectAd", &LOfflineReward::btCollectAd);
    }

    // The offer for `second` seconds away (negative or not a number: none away), and the
    // loading mark on the ad button until a rewarded ad is ready.
    void Init(float second) override;

    // Close; restart the period; pay money; event "collect_offline_reward".
    void BtCollectClickListener();
    // Rewarded "LOfflineReeward_BtBonus"; granted: close; restart the period; pay moneyBonus;
    // event "ad_offline_reward".
    void BtCollectAdClickListener();

    void StartLayer() override;
    void HideLayer() override;

private:
    // Pays once per Init.
    void Collect(double amount, const char* event);

    Engine::SequenceHandle waitAd_;
    bool paid_ = true; // until Init
};

} // namespace Dino
