/*
 * Passes hand gestures on to the current item and runs the countdown. Awake subscribes to the
 * gesture source and OnDestroy unsubscribes with the token kept in handToken_. The callback
 * carries no gesture, so OnHandActionListener reads it from the source's handAction.
 */
#include "framework/ui/ZuSlider.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

namespace ZuSdk {

void ZuSlider::Awake() {
    if (ZuHandAction* hand = zuHandAction.Get()) {
        Engine::Ref<ZuSlider> self(this);
        handToken_ = hand->OnHandActionCallback.AddListener([self] {
            if (ZuSlider* s = self.Get()) s->OnHandActionListener();
        });
    }
}

void ZuSlider::OnDestroy() {
    if (ZuHandAction* hand = zuHandAction.Get()) hand->OnHandActionCallback.RemoveListener(handToken_);
}

void ZuSlider::Init(const std::vector<std::string>&) {
    if (!btDots.empty())
        if (Engine::Button* dot = btDots.front().Get()) dot->interactable = false;
    StartAutoSlide(false);
}

void ZuSlider::OnHandActionListener() {
    const ZuHandAction* hand = zuHandAction.Get();
    if (!hand) return;
    switch (hand->handAction) {
        case ZuHandAction::HandAction::Next: BtBackClickListener(); break;
        case ZuHandAction::HandAction::Back: BtNextClickListener(); break;
        case ZuHandAction::HandAction::Click:
            // indexCurrent is a public, reflected field and may lie outside items; a click then
            // does nothing, as it does with an empty list.
            if (indexCurrent >= 0 && indexCurrent < static_cast<int>(items.size()))
                if (IZuSlideItem* item = items[static_cast<size_t>(indexCurrent)].Get()) item->BtItemClickListener();
            break;
        default: break;
    }
}

void ZuSlider::StartAutoSlide(bool ignoreDelay) {
    // Stopping the old sequence first keeps a repeated call from leaving two loops that both lower
    // countDown.
    StopAutoSlide();
    if (!gameObject()->activeInHierarchy()) return;
    ieAutoSlide = StartSequence(AutoSlide(ignoreDelay));
}

void ZuSlider::StopAutoSlide() {
    if (ieAutoSlide) StopSequence(ieAutoSlide);
    ieAutoSlide = {};
}

Engine::Sequence ZuSlider::AutoSlide(bool ignoreDelay) {
    co_await Engine::NextFrame{};
    if (!ignoreDelay) co_await Engine::WaitSeconds{delayFirst};
    // Nothing inside the loop ends it; it runs until the sequence is stopped.
    for (;;) {
        co_await Engine::EndOfFrame{};
        countDown -= Engine::Time::deltaTime();
    }
}

} // namespace ZuSdk
