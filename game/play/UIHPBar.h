#pragma once
// UIHPBar: the heart bar over the player's dinosaur, a world-space bar drawn in segments.
// With n colours in colorHPs the bar shows hpMax in n segments: the segment holding the
// current value is drawn (fill 0-1 within the segment, its colour) over a background in the
// colour of the segment below it, or colorHPNone under the lowest. Without colours the bar is
// one plain fill of curHp / hpMax.
//
// A trailing bar (imgHPBarEffect) behind the bar shows what was just lost: after a loss it
// stays at the old fill and shrinks by half a bar per second of scaled frame time until it
// meets the bar, then switches itself off; after a gain it jumps to full and shrinks to the
// new fill the same way.
//
// Values are clamped into [0, hpMax] before they are shown (a meteor or boss hit takes far
// more than the hearts left); hpMax of 0 or less, or a value that is not a number, shows an
// empty bar. Missing images are skipped.

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/render/Color.h"
#include "platform/ui/Image.h"

#include <vector>

namespace Dino {

class UIHPBar : public Engine::Behaviour {
public:
    // Fill speed of the trailing bar, in bars per second.
    static constexpr float kEffectSpeed = 0.5f;

    Engine::Ref<Engine::Image> imgHPBar;       // filled image
    Engine::Ref<Engine::Image> imgHPBarEffect; // filled image, drawn behind imgHPBar
    Engine::Ref<Engine::Image> imgHPBarBg;
    std::vector<Engine::Color> colorHPs; // lowest segment first
    Engine::Color colorHPNone;
    bool folowCamera = true; // tilt towards the main camera every frame
    double hpMax = 0;
    bool isEffectReduce = false; // kept for the editor data; nothing reads it

    template <class B>
    static void Reflect(B& b) {
        b.Field("imgHPBar", &UIHPBar::imgHPBar)
            .Field("imgHPBarEffect", &UIHPBar::imgHPBarEffect)
            .Field("imgHPBarBg", &UIHPBar::imgHPBarBg)
            .Field("colorHPs", &UIHPBar::colorHPs)
            .Field("colorHPNone", &UIHPBar::colorHPNone)
            .Field("folowCamera", &UIHPBar::folowCamera)
            .Field("hpMax", &UIHPBar::hpMax)
            .Field("isEffectReduce", &UIHPBar::isEffectReduce);
    }

    // hpMax = max; bar colour = the top segment's; full bar.
    void SetHpMax(double max);
    // hpMax = max; bar colour = the top segment's; fill unchanged.
    void UpdateHpMax(double max);
    // Shows curHp (clamped, see above) and starts the trailing bar.
    void UpdateHpBar(double curHp);

    void Show();
    void Hide();
    bool IsShow() const;

    void Update() override;

private:
    void SetTopColour();
};

} // namespace Dino
