/*
 * Scrolls the text by chaining passes: Init stops the running sequence and starts Scroll, which
 * measures, hands the move to a tween and is started again when that tween completes.
 */
#include "framework/ui/ZuNotifyMessage.h"

#include "platform/engine/GameObject.h"
#include "platform/tween/Tween.h"

namespace ZuSdk {

void ZuNotifyMessage::Init(const std::string& str) {
    gameObject()->SetActive(true);
    if (Engine::Text* t = txtInfo.Get()) t->SetText(str);
    if (Engine::RectTransform* rt = rectText.Get()) rt->SetAnchoredPosition({0, 0});
    StopAllSequences();
    StartSequence(Scroll());
}

Engine::Sequence ZuNotifyMessage::Scroll() {
    // An earlier pass may still be moving the text, which would work against the reset to the
    // origin below.
    if (Engine::RectTransform* rt = rectText.Get()) Engine::Tween::Cancel(rt);
    co_await Engine::EndOfFrame{};
    Engine::RectTransform* rt = rectText.Get();
    if (!rt) co_return;
    const float w = rt->rect().size().x;
    const float s = rectScreen ? rectScreen->rect().size().x : 0;
    rt->SetLocalPosition(glm::vec3(0));
    const float d = w + s - kOverlap;
    // A text 500 wide on a screen 1000 wide gives d = 500 + 1000 - 190 = 1310, which takes 6.55 s
    // at speed 200.
    if (d <= 0 || speed <= 0) co_return;
    Engine::Ref<ZuNotifyMessage> self(this);
    Engine::Tween::MoveLocal(rt, {-d, 0, 0}, d / speed).SetIgnoreTimeScale().SetLink(this).OnComplete([self] {
        if (ZuNotifyMessage* m = self.Get(); m && m->gameObject()->activeInHierarchy()) m->StartSequence(m->Scroll());
    });
}

} // namespace ZuSdk
