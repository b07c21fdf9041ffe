/*
 * Pays gold and plays the coin burst that goes with it. AddMoney opens an overlay, stores the
 * callback, credits the amount and calls ShowMoney, which sets the label and lets ShowEffect
 * schedule each coin's tweens. Each landing goes through CoinLanded, which raises count until it
 * equals max; Finish then closes the overlay and answers the caller. The gold never depends on the
 * animation: it is credited before the first coin is scheduled. HideLayer resets the counters and
 * drops an unanswered callback.
 */
#include "game/screens/LMoney.h"

#include "framework/services/ZuCommon.h"
#include "framework/ui/ZuLayerController.h"
#include "game/data/DatabaseController.h"
#include "game/play/GameAudio.h"
#include "game/play/GameNames.h"
#include "game/screens/ScreenHelpers.h"
#include "platform/engine/Instantiate.h"
#include "platform/engine/Random.h"
#include "platform/render/Screen.h"
#include "platform/tween/Tween.h"
#include "platform/ui/UiLayout.h"

#include <string>
#include <utility>

namespace Dino {
namespace {

// Seconds, real time.
constexpr float kTextInDelay = 0.5f, kTextIn = 0.3f, kTextOutDelay = 1.6f, kTextOut = 0.25f;
// A coin's start delay, and the range of its growing time, are drawn separately for each coin so
// the burst does not move as one block.
constexpr float kGrowDelayMax = 0.3f, kGrowMin = 0.3f, kGrowMax = 0.5f;
constexpr float kHold = 1.0f, kShrink = 0.4f, kFly = 0.3f;
// Canvas units: the burst's half extent, and where a lone coin starts.
constexpr float kSpread = 160;
constexpr glm::vec3 kSingleCoin{0, -50, 0};

void Credit(double money) {
    if (DatabaseController* db = DatabaseController::Instance()) db->UpdateGold(money);
}

} // namespace

void LMoney::AddMoney(double money, std::function<void()> callback) {
    // Written as a negated comparison so that NaN is turned away too, along with 0 and negative
    // amounts.
    if (!(money > 0)) return;
    ZuSdk::ZuLayerController* controller = ZuSdk::ZuLayerController::Instance();
    auto* layer = controller ? dynamic_cast<LMoney*>(controller->ShowLayer(std::string(Layers::Money))) : nullptr;
    if (!layer) {
        // Paid all the same; nothing to watch, so the caller goes on now.
        Credit(money);
        if (callback) callback();
        return;
    }
    // Stored before ShowMoney, which may call Finish immediately; for 0.5 no coin flies and the
    // callback must already be in place.
    layer->onDone = std::move(callback);
    Credit(money);
    layer->ShowMoney(money);
}

int LMoney::CoinCount(double number) {
    // The upper bound of the integer range is exclusive, so 30 gives 15 to 24 coins and 20 gives
    // 10 to 14. Smaller amounts are cut to whole units: 7.9 gives 7.
    if (number > 25) return Engine::Random::Range(15, 25);
    if (number > 15) return Engine::Random::Range(10, 15);
    return number > 0 ? int(number) : 0;
}

void LMoney::ShowMoney(double money) {
    if (txtMoney) txtMoney->SetText("+" + ZuSdk::ZuCommon::ConvertStringMoney(money, "."));
    SetActive(goTxtMoney, money > 1);
    // A layer built this frame has not been laid out for this screen yet; the landing point
    // depends on the screen's shape.
    if (canvas) Engine::UiLayout::PrepareCanvas(*canvas, Engine::Screen::size());
    if (goMoneyTemplate && tranMoney) ShowEffect(money, *goMoneyTemplate, *tranMoney, goMoneys);
    // Below one unit no coin flies, so nothing would ever close the overlay.
    if (count >= max) Finish();
}

void LMoney::ShowEffect(double number, const Engine::GameObject& coinTemplate, const Engine::Transform& tranEnd,
                        std::vector<Engine::Ref<Engine::GameObject>>& goItems) {
    PlayGameSound("sfx_reward");
    if (goTxt) {
        Engine::Transform* text = goTxt->transform();
        Engine::Tween::Cancel(goTxt.Get());
        text->SetLocalScale(glm::vec3(0));
        Engine::Tween::Scale(text, glm::vec3(1), kTextIn).SetDelay(kTextInDelay).SetIgnoreTimeScale();
        // The text is fully grown at 0.5 + 0.3 = 0.8 s, starts to shrink at 1.6 s and is gone at
        // 1.85 s.
        Engine::Tween::Scale(text, glm::vec3(0), kTextOut).SetDelay(kTextOutDelay).SetIgnoreTimeScale();
    }
    const int n = CoinCount(number);
    max += n;
    Engine::Transform* content = goMoneyContent ? goMoneyContent->transform() : nullptr;
    const glm::vec3 end = tranEnd.localPosition();
    Engine::Ref<LMoney> self(this);
    for (int i = 0; i < n; ++i) {
        // The list only grows when the burst needs more coins than it holds; earlier entries are
        // taken again in order.
        if (size_t(i) >= goItems.size()) {
            Engine::GameObject* made = Engine::Instantiate(coinTemplate, content);
            if (!made) break;
            made->transform()->SetLocalPosition(glm::vec3(0));
            made->transform()->SetLocalScale(glm::vec3(1));
            goItems.emplace_back(made);
        }
        Engine::GameObject* coin = goItems[size_t(i)].Get();
        if (!coin) continue;
        Engine::Transform* t = coin->transform();
        // A reused coin may still carry tweens, which would fight the new position and scale.
        Engine::Tween::Cancel(coin);
        const bool single = n == 1;
        t->SetLocalPosition(
            single ? kSingleCoin
                   : glm::vec3(Engine::Random::Range(-kSpread, kSpread), Engine::Random::Range(-kSpread, kSpread), 0));
        t->SetLocalScale(glm::vec3(0));
        coin->SetActive(true);
        const float s = Engine::Random::Range(0.8f, single ? 1.0f : 1.4f);
        const float grow = Engine::Random::Range(kGrowMin, kGrowMax);
        const float delay = Engine::Random::Range(0.0f, kGrowDelayMax);
        // Every step is set up now, so the frames of the flight only advance tweens.
        const float leave = delay + grow + kHold;
        Engine::Tween::Scale(t, glm::vec3(s, s, 1), grow).SetDelay(delay).SetIgnoreTimeScale();
        Engine::Tween::Scale(t, glm::vec3(0), kShrink).SetDelay(leave).SetIgnoreTimeScale();
        Engine::Ref<Engine::GameObject> landed(coin);
        Engine::Tween::MoveLocal(t, end, kFly).SetDelay(leave).SetIgnoreTimeScale().OnComplete([self, landed] {
            if (LMoney* layer = self.Get()) layer->CoinLanded(landed.Get());
        });
    }
}

void LMoney::CoinLanded(Engine::GameObject* coin) {
    if (coin) {
        // Shrinking takes 0.4 s and the flight 0.3 s, so the scale tween is still running at
        // landing and has to be cancelled.
        Engine::Tween::Cancel(coin);
        coin->SetActive(false);
    }
    ++count;
    if (count == max) Finish();
}

void LMoney::Finish() {
    // The callback is taken out before Close because HideLayer clears onDone. It runs last, from a
    // local copy, so it may itself start another payment.
    std::function<void()> done = std::move(onDone);
    onDone = nullptr;
    Close();
    if (done) done();
}

void LMoney::StartLayer() {
    ZuLayer::StartLayer();
    goMoneys.clear();
}

void LMoney::ShowLayer() {
    ZuLayer::ShowLayer();
    count = 0;
}

void LMoney::HideLayer() {
    ZuLayer::HideLayer();
    for (const auto& coin : goMoneys) {
        if (!coin) continue;
        // Cancelling keeps a coin in flight from reporting a landing to a layer whose counters are
        // back at 0.
        Engine::Tween::Cancel(coin.Get());
        coin->SetActive(false);
    }
    if (goTxt) Engine::Tween::Cancel(goTxt.Get());
    SetActive(goTxtMoney, false);
    max = 0;
    count = 0;
    // Hidden before the last coin (all layers hidden at once): the gold is paid; the burst's
    // answer goes with it.
    onDone = nullptr;
}

} // namespace Dino
