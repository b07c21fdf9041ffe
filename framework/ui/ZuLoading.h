#pragma once
// ZuLoading: the full-screen loading overlay owned by the layer controller (its layerLoading).
// It blocks input to everything below while shown. With autoHide it hides itself after 15 s of
// real time (so it also goes away over a paused game) and then calls actionCallback; hiding it
// earlier cancels that, and showing it again starts the 15 s afresh. While shown, `spinner`
// (optional) turns once a second.

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"

#include <functional>

namespace ZuSdk {

class ZuLoading : public Engine::Behaviour {
public:
    static constexpr float kAutoHideSeconds = 15; // real seconds

    Engine::Ref<Engine::Transform> spinner;
    std::function<void()> actionCallback; // after an automatic hide

    template <class B>
    static void Reflect(B& b) {
        b.Field("spinner", &ZuLoading::spinner);
    }

    void ShowLoading(bool autoHide, std::function<void()> actionAutoHide);
    void HideLoading();

private:
    Engine::Sequence AutoHide();
    void Spin(bool on);
};

} // namespace ZuSdk
