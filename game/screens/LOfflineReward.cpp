/*
 * Offers gold for the time away, either as it stands or multiplied after a rewarded ad. Init turns
 * the seconds into label, bar and both amounts, and starts a wait that removes the loading mark
 * once an ad is ready. Both buttons end in Collect, where paid_ lets one payment through for each
 * Init. Collecting and hiding both move the logout time forward, so the same absence is not
 * counted again.
 */
#include "game/screens/LOfflineReward.h"

#include "game/data/DatabaseController.h"
#include "game/play/GameAudio.h"
#include "game/play/GameNames.h"
#include "game/screens/LMoney.h"
#include "game/screens/RewardedOffer.h"
#include "game/screens/ScreenButtons.h"
#include "game/screens/ScreenHelpers.h"
#include "game/screens/ScreenNotify.h"
#include "platform/engine/Extensions.h"
#include "sdk/AnalyticsManager.h"
#include "sdk/KelvoAdsSdk.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

namespace Dino {

namespace {

// The "0.#" format: at most one decimal, taken from the float's own shortest digits and rounded
// half away from zero (2.25 → "2.3", 8 → "8").
std::string FormatHoursOneDecimal(float value) {
    // Infinity and NaN have no decimal digits to work on, so they are handed to the general
    // formatter.
    if (!std::isfinite(value)) return FormatNumber(value);
    char buffer[64];
    // 64 characters are enough for any finite float in fixed notation, so the conversion result
    // needs no error check.
    std::string digits(buffer, std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed).ptr);
    const bool negative = digits.front() == '-';
    if (negative) digits.erase(0, 1);
    const size_t dot = digits.find('.');
    std::string whole = digits.substr(0, dot);
    int tenth = dot != std::string::npos && dot + 1 < digits.size() ? digits[dot + 1] - '0' : 0;
    const bool up = dot != std::string::npos && dot + 2 < digits.size() && digits[dot + 2] >= '5';
    // Rounding can carry into the whole part: 9.96 has tenth 9 and next digit 6, the tenth becomes
    // 0, the 9 turns into 0 and a 1 is put in front, giving "10". For 1.96 the whole part is
    // simply raised to 2.
    if (up && ++tenth == 10) {
        tenth = 0;
        size_t i = whole.size();
        while (i > 0 && whole[i - 1] == '9') whole[--i] = '0';
        if (i == 0)
            whole.insert(whole.begin(), '1');
        else
            ++whole[i - 1];
    }
    std::string text = tenth ? whole + "." + char('0' + tenth) : whole;
    // A small negative value such as -0.04 rounds to "0" and loses its sign.
    return negative && text != "0" ? "-" + text : text;
}

} // namespace

void LOfflineReward::StartLayer() {
    ZuLayer::StartLayer();
    BindButton(btCollect, this, &LOfflineReward::BtCollectClickListener);
    BindButton(btCollectAd, this, &LOfflineReward::BtCollectAdClickListener);
}

void LOfflineReward::HideLayer() {
    ZuLayer::HideLayer();
    if (DatabaseController* db = DatabaseController::Instance()) {
        db->UpdateLogoutTime();
        // At once: a record that still held the old period would offer the reward again after a crash.
        db->SaveUser();
    }
}

void LOfflineReward::Init(float second) {
    // The negated test also turns NaN into 0.
    if (!(second > 0)) second = 0;
    paid_ = false;
    if (txtAdBonus) txtAdBonus->SetText("X" + FormatF0(kOfflineAd));
    const float hMax = secondMax / 3600;
    const float h = std::min(second / 3600, hMax);
    if (txtTime) txtTime->SetText(FormatHoursOneDecimal(h) + "h/" + FormatHoursOneDecimal(hMax) + "h");
    if (imgProgress) imgProgress->fillAmount = hMax > 0 ? h / hMax : 0;
    // Proportional to the whole time away: only the label and the bar stop at secondMax.
    money = double(second / secondMax * goldMax);
    moneyBonus = std::floor(money * kOfflineAd);
    if (txtMoney) txtMoney->SetText(FormatF0(money));

    // Init may run again on the same layer; the earlier wait is stopped so that only one remains.
    if (waitAd_) StopSequence(waitAd_);
    SetActive(goLoadingAd, true);
    Engine::Ref<LOfflineReward> self(this);
    waitAd_ = Engine::Extensions::StartDelayUltil(
        this, [] { return Kelvo::KelvoAdsSdk::IsRewardedReady(); },
        [self] {
            if (LOfflineReward* layer = self.Get()) {
                // The wait is over, so its handle is emptied and a later Init has nothing to stop.
                layer->waitAd_ = {};
                SetActive(layer->goLoadingAd, false);
            }
        },
        0);
}

void LOfflineReward::BtCollectClickListener() {
    PlayGameSound("sfx_buttonclick");
    Collect(money, "collect_offline_reward");
}

void LOfflineReward::BtCollectAdClickListener() {
    PlayGameSound("sfx_buttonclick");
    if (paid_) return;
    Engine::Ref<LOfflineReward> self(this);
    // The ad's answer comes through a callback, by which time the layer may be gone or the plain
    // reward taken; the Ref covers the first case and Collect's own paid_ test the second.
    OfferRewardedWithToast(std::string(Placements::OfflineRewardBonus), kToastIdleCheckInternet, [self] {
        if (LOfflineReward* layer = self.Get()) layer->Collect(layer->moneyBonus, "ad_offline_reward");
    });
}

void LOfflineReward::Collect(double amount, const char* event) {
    if (paid_) return;
    // Set before Close and the payment, so any further press or ad answer finds the reward already
    // taken.
    paid_ = true;
    Close();
    // The new period first: the save that holds the gold must not hold the old period.
    if (DatabaseController* db = DatabaseController::Instance()) db->UpdateLogoutTime();
    LMoney::AddMoney(amount, {});
    Kelvo::AnalyticsManager::Log(event);
}

} // namespace Dino
