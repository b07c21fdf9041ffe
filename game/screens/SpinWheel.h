#pragma once
// SpinWheel: the lucky spin's wheel. StartSpin(item) turns it 4 to 6 whole turns in the
// negative direction about z, over 0.5 s of scaled time per turn, easing out on one of
// `animationCurves`, and stops at the absolute angle −(turns × 360 − anglePerItem × item):
// segment k of the template lies at −k × anglePerItem about z, so segment `item` stops under
// the pointer whatever angle the wheel started from. onSpinDone runs once at the stop.
//
// The spin is a sequence on the wheel: deactivating the wheel (its layer hidden) ends it
// without the callback and clears `spinning`, so the wheel spins again when shown again.

#include "platform/engine/Component.h"
#include "platform/tween/Ease.h"

#include <functional>
#include <vector>

namespace Dino {

class SpinWheel : public Engine::Behaviour {
public:
    static constexpr int kTurnsMin = 4;
    static constexpr int kTurnsMax = 6;
    static constexpr float kSecondsPerTurn = 0.5f;

    std::vector<Engine::Ease> animationCurves; // decelerating; one picked per spin
    float anglePerItem = 0;                    // 360 / segments
    bool spinning = false;
    int randomTime = 0; // whole turns of the last spin
    int itemNumber = 0; // segment of the last spin
    std::function<void()> onSpinDone;

    template <class B>
    static void Reflect(B& b) {
        b.Field("animationCurves", &SpinWheel::animationCurves)
            .Field("anglePerItem", &SpinWheel::anglePerItem)
            .Field("spinning", &SpinWheel::spinning)
            .Field("randomTime", &SpinWheel::randomTime)
            .Field("itemNumber", &SpinWheel::itemNumber);
    }

    // The stop angle of a spin (degrees about z).
    float StopAngle(int turns, int item) const { return -(float(turns) * 360.0f - anglePerItem * float(item)); }

    void StartSpin(int item, std::function<void()> callback);

    void OnDisable() override;

private:
    Engine::Sequence SpinTheWheel(float time, float maxAngle);
};

} // namespace Dino
