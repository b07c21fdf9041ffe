#pragma once
// ZuAutoHideScrollBar: tracks a scroll bar's value. OnValueChange logs the value and its
// distance from lastValue and remembers the value once it moved by more than rangeChange; it
// hides nothing (the colours and times are kept for scenes that set them).

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/render/Color.h"

namespace ZuSdk {

class ZuAutoHideScrollBar : public Engine::Behaviour {
public:
    Engine::Ref<Engine::GameObject> scrollBar;
    float rangeChange = 0.01f;
    float timeShow = 0.2f;
    float timeHide = 0.5f;
    float lastValue = 0;
    Engine::Color colorHide{1, 1, 1, 0};
    Engine::Color colorDefault{1, 1, 1, 1};

    template <class B>
    static void Reflect(B& b) {
        b.Field("scrollBar", &ZuAutoHideScrollBar::scrollBar)
            .Field("rangeChange", &ZuAutoHideScrollBar::rangeChange)
            .Field("timeShow", &ZuAutoHideScrollBar::timeShow)
            .Field("timeHide", &ZuAutoHideScrollBar::timeHide)
            .Field("lastValue", &ZuAutoHideScrollBar::lastValue)
            .Field("colorHide", &ZuAutoHideScrollBar::colorHide)
            .Field("colorDefault", &ZuAutoHideScrollBar::colorDefault);
    }

    void OnValueChange(float value);
};

} // namespace ZuSdk
