/*
 * Shows a percentage on an image and a label, and can run it up to 100 with a tween. The tween's
 * steps go through SetProgress, so currentPercent follows what is shown and a new run starts from
 * there. fakeTween_ keeps the tween's id for StopFakeProgress, with 0 meaning none.
 */
#include "framework/ui/ZuProgressBar.h"

#include "platform/tween/Tween.h"

#include <cmath>

namespace ZuSdk {

std::string ZuProgressBar::ProgressText(float percent) {
    if (!std::isfinite(percent)) percent = 0;
    return std::to_string(static_cast<long long>(std::lround(percent))) + "%";
}

void ZuProgressBar::SetProgress(float percent) {
    if (!std::isfinite(percent)) percent = 0;
    currentPercent = percent;
    if (Engine::Image* img = imgProgress.Get()) img->fillAmount = percent / 100;
    if (Engine::Text* txt = txtProgress.Get()) txt->SetText(ProgressText(percent));
}

void ZuProgressBar::RunFakeProgress(float second) {
    StopFakeProgress();
    if (currentPercent >= 100) currentPercent = 99;
    const float from = currentPercent;
    Engine::Ref<ZuProgressBar> self(this);
    // From 40 with second = 5 this lasts (100 - 40) / 100 * 5 = 3 s.
    fakeTween_ = Engine::Tween::Value(from, 100, (100 - from) / 100 * second,
                                      [self](float v) {
                                          if (ZuProgressBar* bar = self.Get()) bar->SetProgress(v);
                                      })
                     .SetIgnoreTimeScale()
                     .SetLink(this)
                     .id();
}

void ZuProgressBar::StopFakeProgress() {
    if (fakeTween_ != 0) Engine::Tween::Cancel(fakeTween_);
    fakeTween_ = 0;
}

} // namespace ZuSdk
