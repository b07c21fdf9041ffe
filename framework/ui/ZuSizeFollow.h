#pragma once
// ZuSizeFollow: sizes its own rectangle from rectTarget's: width = (target's width when
// followWidth, else its own) + offsetWidth, height likewise. Note that without followWidth
// every Change() adds offsetWidth again. With autoDetect it changes on its first frame and
// once more secondDelay seconds later (scaled time; at the end of that frame when ≤ 0), after
// the layout has settled.

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Sequence.h"
#include "platform/ui/RectTransform.h"

namespace ZuSdk {

class ZuSizeFollow : public Engine::Behaviour {
public:
    Engine::Ref<Engine::RectTransform> rectTarget;
    bool followWidth = true;
    bool followHeight = true;
    float offsetWidth = 0;
    float offsetHeight = 0;
    bool autoDetect = true;
    float secondDelay = 0; // seconds

    template <class B>
    static void Reflect(B& b) {
        b.Field("rectTarget", &ZuSizeFollow::rectTarget)
            .Field("followWidth", &ZuSizeFollow::followWidth)
            .Field("followHeight", &ZuSizeFollow::followHeight)
            .Field("offsetWidth", &ZuSizeFollow::offsetWidth)
            .Field("offsetHeight", &ZuSizeFollow::offsetHeight)
            .Field("autoDetect", &ZuSizeFollow::autoDetect)
            .Field("secondDelay", &ZuSizeFollow::secondDelay);
    }

    void Change();
    void Start() override;

private:
    Engine::Sequence ChangeLater();
};

} // namespace ZuSdk
