/*
 * Moves a text through a window with tweens. Init stops the old run, sets the labels and, after a
 * delay, works out xStart and xEnd. StartMove then runs from the present position to xEnd, and
 * Arrived chooses between the hide animation, plain hiding and another lap. OnDisable cancels the
 * move where it stands, and OnEnable goes on from there.
 */
#include "framework/ui/ZuTextRun.h"

#include "platform/tween/Tween.h"
#include "platform/ui/ComponentMethods.h"

namespace ZuSdk {

void ZuTextRun::RegisterMethods() {
    // The check is by method name, so repeated calls register it once.
    if (Engine::ComponentMethods::IsRegistered("OnAnimHideDone")) return;
    Engine::ComponentMethods::Register<ZuTextRun>("OnAnimHideDone", &ZuTextRun::OnAnimHideDone);
}

void ZuTextRun::Init(const std::string& contain) {
    StopMove(true);
    if (contain.empty()) return;
    if (Engine::Text* t = txtLabelContain.Get()) t->SetText(contain);
    if (Engine::Text* t = txtContain.Get()) t->SetText(contain);
    Engine::Ref<ZuTextRun> self(this);
    // Linked to this component, so StopMove (which cancels its tweens) also drops the start.
    Engine::Tween::DelayedCall(kStartDelay,
                               [self] {
                                   ZuTextRun* run = self.Get();
                                   if (!run || !run->rectText) return;
                                   run->widthText = run->rectText->rect().size().x;
                                   const float window = run->rectContain ? run->rectContain->rect().size().x : 0;
                                   // Half the text, half the window and the margin: a text 400
                                   // wide in a window 800 wide gives 200 + 400 + 50 = 650, so the
                                   // run goes from 650 to -650.
                                   const float x = run->widthText / 2 + window / 2 + kEdgeMargin;
                                   run->xStart = x;
                                   run->xEnd = -x;
                                   run->rectText->SetLocalPosition({run->xStart, 0, 0});
                                   run->StartMove();
                               })
        .SetIgnoreTimeScale()
        .SetLink(this);
}

void ZuTextRun::StartMove() {
    Engine::RectTransform* rt = rectText.Get();
    if (!rt || speed <= 0) return;
    const glm::vec3 at = rt->localPosition();
    // Measured from where the text is now, so a resumed run keeps its speed. At speed 200 the way
    // from 650 to -650 takes 6.5 s, but from 0 only 3.25 s.
    const float distance = at.x - xEnd;
    // Already at or past the end: there is nothing left to tween, so the arrival is handled at
    // once.
    if (distance <= 0) {
        Arrived();
        return;
    }
    Engine::Ref<ZuTextRun> self(this);
    Engine::Tween::MoveLocal(rt, {xEnd, at.y, at.z}, distance / speed)
        .SetIgnoreTimeScale()
        .SetLink(this)
        .OnComplete([self] {
            if (ZuTextRun* run = self.Get()) run->Arrived();
        });
}

void ZuTextRun::Arrived() {
    StopMove(false);
    // The animation wins over isAutoHide. Here only the trigger is set; goHide is switched off
    // later by OnAnimHideDone.
    if (isHaveAnim) {
        if (Engine::Animator* a = aminShowHide.Get()) a->SetTrigger("hide");
    } else if (isAutoHide) {
        if (Engine::GameObject* go = goHide.Get()) go->SetActive(false);
    } else if (Engine::RectTransform* rt = rectText.Get()) {
        const glm::vec3 at = rt->localPosition();
        // Back at xStart the distance is positive again, so StartMove begins a new tween instead
        // of calling Arrived straight away.
        rt->SetLocalPosition({xStart, at.y, at.z});
        // Before Init there is no run to repeat (xStart == xEnd), and an inactive line's
        // tweens do not advance.
        if (xStart > xEnd && gameObject()->activeInHierarchy()) StartMove();
    }
}

void ZuTextRun::StopMove(bool reset) {
    Engine::Tween::Cancel(gameObject());
    // The delayed start has no rectangle as its target and is reached through its link to this
    // component; the move is also cancelled by its rectangle below.
    Engine::Tween::Cancel(static_cast<Engine::Object*>(this));
    if (Engine::RectTransform* rt = rectText.Get()) {
        Engine::Tween::Cancel(rt);
        if (reset) rt->SetLocalPosition({kParkedX, 0, 0});
    }
}

void ZuTextRun::OnAnimHideDone() {
    if (Engine::GameObject* go = goHide.Get()) go->SetActive(false);
}

void ZuTextRun::OnEnable() {
    if (rectText && rectText->rect().size().x > 10) StartMove();
}

void ZuTextRun::OnDisable() { StopMove(false); }

} // namespace ZuSdk
