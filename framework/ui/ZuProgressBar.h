#pragma once
// ZuProgressBar: a filled image and a "75%" label for a percentage (0-100). RunFakeProgress
// creeps to 100 when the real progress is unknown: from the current value (from 99 when already
// full) over the share of `second` still missing, on unscaled time so a paused game still
// shows it moving.

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <string>

namespace ZuSdk {

class ZuProgressBar : public Engine::Behaviour {
public:
    Engine::Ref<Engine::Image> imgProgress;
    Engine::Ref<Engine::Text> txtProgress;
    float currentPercent = 0;

    template <class B>
    static void Reflect(B& b) {
        b.Field("imgProgress", &ZuProgressBar::imgProgress)
            .Field("txtProgress", &ZuProgressBar::txtProgress)
            .Field("currentPercent", &ZuProgressBar::currentPercent);
    }

    // A value that is not a number shows and stores 0.
    void SetProgress(float percent);
    void RunFakeProgress(float second);
    void StopFakeProgress();
    // "75%" for 75.4; whole percent, rounded half away from zero.
    static std::string ProgressText(float percent);

    void OnDestroy() override { StopFakeProgress(); }

private:
    int fakeTween_ = 0;
};

} // namespace ZuSdk
