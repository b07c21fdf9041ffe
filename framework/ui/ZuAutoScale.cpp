/*
 * Plays a scale tween that is started on enable and cancelled on disable. Awake must save the
 * starting scale first, because OnEnable resets to it before the tween begins.
 */
#include "framework/ui/ZuAutoScale.h"

#include "platform/engine/Transform.h"
#include "platform/tween/Tween.h"

namespace ZuSdk {

void ZuAutoScale::Awake() { vDefault = transform()->localScale(); }

void ZuAutoScale::OnEnable() {
    Engine::Tween::Cancel(transform());
    transform()->SetLocalScale(vDefault);
    const Engine::TweenHandle tween =
        Engine::Tween::Scale(transform(), vTarget, time).SetEase(easeType).SetDelay(delay).SetIgnoreTimeScale();
    if (loopType == LoopType::Restart) tween.SetLoopRepeat(-1);
    if (loopType == LoopType::Yoyo) tween.SetLoopPingPong(-1);
}

void ZuAutoScale::OnDisable() { Engine::Tween::Cancel(transform()); }

} // namespace ZuSdk
