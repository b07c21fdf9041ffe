#pragma once
// CanvasWating: the full-screen loading cover of the arena scene. FakeWaiting shows it and
// fills imgProgress from 0 to 1 over `time` seconds of real time (the cover must finish even
// while the game is paused), ending at exactly 1; 0 or less fills it at once. Hide takes the
// cover away and stops the fill. The gameplay controller hides it when its start-up ends.

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Image.h"

namespace Dino {

class CanvasWating : public Engine::Behaviour {
public:
    Engine::Ref<Engine::Image> imgProgress; // filled image

    template <class B>
    static void Reflect(B& b) {
        b.Field("imgProgress", &CanvasWating::imgProgress);
    }

    void FakeWaiting(float time);
    void Hide();
    bool IsShow() const;

    void OnDisable() override;

private:
    int tween_ = 0;
};

} // namespace Dino
