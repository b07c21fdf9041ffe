#pragma once
// ZuNotifyMessage: a one-line message that scrolls endlessly across the screen. Each pass
// starts with the text at the window's origin and moves it left by (text width + screen
// width − 190) canvas units at `speed` units per second of real time, then starts again.
// Widths are measured after the frame's layout. A pass of no length, or a speed of 0 or less,
// leaves the text standing.

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <string>

namespace ZuSdk {

class ZuNotifyMessage : public Engine::Behaviour {
public:
    static constexpr float kOverlap = 190; // canvas units the pass stops short of

    Engine::Ref<Engine::Text> txtInfo;
    Engine::Ref<Engine::RectTransform> rectParent;
    Engine::Ref<Engine::RectTransform> rectText;
    Engine::Ref<Engine::RectTransform> rectScreen;
    float speed = 200;

    template <class B>
    static void Reflect(B& b) {
        b.Field("txtInfo", &ZuNotifyMessage::txtInfo)
            .Field("rectParent", &ZuNotifyMessage::rectParent)
            .Field("rectText", &ZuNotifyMessage::rectText)
            .Field("rectScreen", &ZuNotifyMessage::rectScreen)
            .Field("speed", &ZuNotifyMessage::speed);
    }

    // Activates the line and scrolls `str` from the start.
    void Init(const std::string& str);

private:
    Engine::Sequence Scroll();
};

} // namespace ZuSdk
