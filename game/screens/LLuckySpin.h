#pragma once
// LLuckySpin: the free spin before every game. The wheel picks the starting level (see
// SpinChoice.h for which segment); 1 s of real time after it stops, the layer closes and
// LLevelStart offers prizes[spinIndex]. Declining starts a game at level 1. While the wheel
// turns, and until the layer closes, both buttons do nothing (no sound either).
//
// Template: prizes and prizeRates have one entry per segment (at least two, weights summing
// to 100); spinWheel.anglePerItem is 360 / segments; segment k lies at −k × anglePerItem
// about z, and its label and icon are filled from prizes[k] when the layer is built.

#include "framework/ui/ZuLayer.h"
#include "game/screens/SpinWheel.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Sequence.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <vector>

namespace Dino {

class LLuckySpin : public ZuSdk::ZuLayer {
public:
    static constexpr float kLevelStartDelay = 1; // real seconds after the stop

    Engine::Ref<Engine::GameObject> goBtSpin;
    Engine::Ref<Engine::GameObject> goBtSpinDisable;
    Engine::Ref<Engine::GameObject> goNothank;
    Engine::Ref<SpinWheel> spinWheel;
    std::vector<int> prizes;                                 // starting level per segment
    std::vector<float> prizeRates;                           // weight in percent per segment
    int spinIndex = 0;                                       // the segment won
    std::vector<Engine::Ref<Engine::GameObject>> goSegments; // segment k, rotated −k × anglePerItem
    std::vector<Engine::Ref<Engine::Text>> txtSegments;      // "Lv." + prizes[k]
    std::vector<Engine::Ref<Engine::Image>> imgSegments;     // the species of prizes[k]

    template <class B>
    static void Reflect(B& b) {
        b.template Inherit<ZuSdk::ZuLayer>();
        b.Field("goBtSpin", &LLuckySpin::goBtSpin)
            .Field("goBtSpinDisable", &LLuckySpin::goBtSpinDisable)
            .Field("goNothank", &LLuckySpin::goNothank)
            .Field("spinWheel", &LLuckySpin::spinWheel)
            .Field("prizes", &LLuckySpin::prizes)
            .Field("prizeRates", &LLuckySpin::prizeRates)
            .Field("spinIndex", &LLuckySpin::spinIndex)
            .Field("goSegments", &LLuckySpin::goSegments)
            .Field("txtSegments", &LLuckySpin::txtSegments)
            .Field("imgSegments", &LLuckySpin::imgSegments);
    }

    // Chooses the segment and spins; nothing while spinning or once a spin has stopped.
    void StartSpin();
    // "Lv." + level on each segment, with its species' icon.
    void LoadSegments();

    void BtSpinClickListener();
    // Interstitial, close, StartGame(1).
    void BtCloseClickListener();

    void StartLayer() override;
    void ShowLayer() override;
    void HideLayer() override;

private:
    bool Busy() const;
    void OpenLevelStart();

    Engine::SequenceHandle levelStartCall_;
    bool closing_ = false; // answered: the game is starting
};

} // namespace Dino
