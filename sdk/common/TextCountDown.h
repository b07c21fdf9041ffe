#pragma once
// TextCountDown: counts a number down on scaled frame time and shows it, truncated towards
// zero, on whichever labels are set.
//
//     countdown->StartCountDown(3, 0, [] { StartRound(); });   // shows 2, 1, 0, then calls back
//
// Nothing changes on the labels until the next frame. The count ends on the frame its time
// drops below `to`: the time rests on `to`, the callback runs once and the final value is
// shown. The callback may start the count again. It stops while the time scale is 0 and
// ends quietly with its object.

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Text.h"

#include <functional>

namespace KelvoCommon {

class TextCountDown : public Engine::Behaviour {
public:
    Engine::Ref<Engine::Text> textTarget;     // a screen label; optional
    Engine::Ref<Engine::Text> textMeshTarget; // a second label, such as one in the world; optional
    std::function<void()> actionFinish;
    float time = 0;
    float from = 0;
    float to = 0;
    bool running = false;

    template <class B>
    static void Reflect(B& b) {
        b.Field("textTarget", &TextCountDown::textTarget)
            .Field("textMeshTarget", &TextCountDown::textMeshTarget)
            .Field("time", &TextCountDown::time)
            .Field("from", &TextCountDown::from)
            .Field("to", &TextCountDown::to)
            .Field("running", &TextCountDown::running);
    }

    void StartCountDown(int from, int to, std::function<void()> actionFinish);
    void Update() override;

private:
    void Display();
};

} // namespace KelvoCommon
