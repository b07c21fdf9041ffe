/*
 * Copies the target's size plus offsets onto its own rectangle, at once and again from a sequence
 * when autoDetect is on; otherwise only when Change is called.
 */
#include "framework/ui/ZuSizeFollow.h"

namespace ZuSdk {

void ZuSizeFollow::Start() {
    if (!autoDetect) return;
    Change();
    StartSequence(ChangeLater());
}

Engine::Sequence ZuSizeFollow::ChangeLater() {
    if (secondDelay > 0) {
        co_await Engine::WaitSeconds{secondDelay};
    } else {
        co_await Engine::EndOfFrame{};
    }
    Change();
}

void ZuSizeFollow::Change() {
    auto* own = dynamic_cast<Engine::RectTransform*>(transform());
    if (!own) return;
    const Engine::RectTransform* target = rectTarget.Get();
    // Both sizes are read before either axis is written, so setting the width cannot alter the
    // height used below. A target 300 wide with offsetWidth 20 gives 320.
    const glm::vec2 ownSize = own->rect().size();
    const glm::vec2 targetSize = target ? target->rect().size() : ownSize;
    own->SetSizeWithCurrentAnchors(Engine::RectAxis::Horizontal,
                                   (followWidth && target ? targetSize.x : ownSize.x) + offsetWidth);
    own->SetSizeWithCurrentAnchors(Engine::RectAxis::Vertical,
                                   (followHeight && target ? targetSize.y : ownSize.y) + offsetHeight);
}

} // namespace ZuSdk
