#pragma once
// ZuSlider: the item-based sibling of ZuBannerSlide. It keeps the carousel's fields and its
// auto-slide countdown, but its items do not move: sliding, next, back and the dots do
// nothing. A click gesture goes to the current item's BtItemClickListener.

#include "framework/ui/IZuSlideItem.h"
#include "framework/ui/ZuHandAction.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Sequence.h"
#include "platform/ui/Button.h"

#include <string>
#include <vector>

namespace ZuSdk {

class ZuSlider : public Engine::Behaviour {
public:
    Engine::Ref<ZuHandAction> zuHandAction;
    std::vector<Engine::Ref<IZuSlideItem>> items;
    std::vector<Engine::Ref<Engine::Button>> btDots;
    float width = 1000;
    float timeMove = 0.4f;
    float countDownDefault = 4;
    float delayFirst = 2;
    int indexCurrent = 0;
    float countDown = 0;
    Engine::SequenceHandle ieAutoSlide;

    template <class B>
    static void Reflect(B& b) {
        b.Field("zuHandAction", &ZuSlider::zuHandAction)
            .Field("items", &ZuSlider::items)
            .Field("btDots", &ZuSlider::btDots)
            .Field("width", &ZuSlider::width)
            .Field("timeMove", &ZuSlider::timeMove)
            .Field("countDownDefault", &ZuSlider::countDownDefault)
            .Field("delayFirst", &ZuSlider::delayFirst)
            .Field("indexCurrent", &ZuSlider::indexCurrent)
            .Field("countDown", &ZuSlider::countDown);
    }

    // Only marks dot 0 as the current one and starts the countdown.
    void Init(const std::vector<std::string>& urls);
    void SlideBannner(int, bool) {}
    void BtNextClickListener() {}
    void BtBackClickListener() {}
    void BtDotClickListener(int) {}
    void OnHandActionListener();
    void StartAutoSlide(bool ignoreDelay);
    void StopAutoSlide();

    void Awake() override;
    void OnDestroy() override;

private:
    Engine::Sequence AutoSlide(bool ignoreDelay);
    int handToken_ = 0;
};

} // namespace ZuSdk
