#pragma once
// ZuAutoHideObject: deactivates its object one frame and timeHide seconds (scaled time) after
// each time it is enabled; disabling stops the wait.

#include "platform/engine/Component.h"
#include "platform/engine/Sequence.h"

namespace ZuSdk {

class ZuAutoHideObject : public Engine::Behaviour {
public:
    float timeHide = 2; // seconds

    template <class B>
    static void Reflect(B& b) {
        b.Field("timeHide", &ZuAutoHideObject::timeHide);
    }

    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Sequence HideLater();
    Engine::SequenceHandle waiting_;
};

} // namespace ZuSdk
