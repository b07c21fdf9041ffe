#pragma once
// ZuTextRun: a marquee line. The text enters from the right edge of its window (rectContain),
// runs to the left until it has left the window, then either starts again (endless), hides
// goHide, or plays the "hide" trigger of aminShowHide whose clip calls OnAnimHideDone.
//
// Init(text) sets the text on whichever labels exist and starts running 1 s later (time for
// the layout); Init("") only stops and parks the text far outside the window. Widths are those
// of the rectangles: size rectText to the text. Moves count real time, like every UI animation
// over a paused game. speed is canvas units per second; 0 or less never moves.

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Animator.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <string>

namespace ZuSdk {

class ZuTextRun : public Engine::Behaviour {
public:
    static constexpr float kStartDelay = 1;   // real seconds
    static constexpr float kEdgeMargin = 50;  // canvas units beyond each edge
    static constexpr float kParkedX = 100000; // far outside any window

    // --- set on the scene object ---
    Engine::Ref<Engine::RectTransform> rectContain; // the visible window
    Engine::Ref<Engine::RectTransform> rectText;    // what moves
    Engine::Ref<Engine::Text> txtLabelContain;
    Engine::Ref<Engine::Text> txtContain;
    float speed = 200;
    bool isAutoHide = false;
    Engine::Ref<Engine::GameObject> goHide;
    bool isHaveAnim = false;
    Engine::Ref<Engine::Animator> aminShowHide;
    // --- state ---
    float widthText = 0;
    float xStart = 0;
    float xEnd = 0;

    template <class B>
    static void Reflect(B& b) {
        b.Field("rectContain", &ZuTextRun::rectContain)
            .Field("rectText", &ZuTextRun::rectText)
            .Field("txtLabelContain", &ZuTextRun::txtLabelContain)
            .Field("txtContain", &ZuTextRun::txtContain)
            .Field("speed", &ZuTextRun::speed)
            .Field("isAutoHide", &ZuTextRun::isAutoHide)
            .Field("goHide", &ZuTextRun::goHide)
            .Field("isHaveAnim", &ZuTextRun::isHaveAnim)
            .Field("aminShowHide", &ZuTextRun::aminShowHide)
            .Field("widthText", &ZuTextRun::widthText)
            .Field("xStart", &ZuTextRun::xStart)
            .Field("xEnd", &ZuTextRun::xEnd);
    }

    void Init(const std::string& contain);
    // From where the text is now to xEnd.
    void StartMove();
    // Cancels the run (and a pending start); with `reset` parks the text at kParkedX.
    void StopMove(bool reset);
    // The "hide" clip's end event.
    void OnAnimHideDone();

    void OnEnable() override;
    void OnDisable() override;

    static void RegisterMethods();

private:
    void Arrived();
};

} // namespace ZuSdk
