#pragma once
// ThreatMarker: shows on a dinosaur what it means to the player (see Threat.h). On an enemy or
// the boss it colours the level label by the relation, lays a soft ring of the same colour on
// the ground and pulses both while the enemy is deadly; on every dinosaur it shows the tier
// badge beside the label and a glow of the tier's colour under the model. It looks at the
// player every frame and changes what it shows only when the relation or the tier changed, so
// a steady frame costs a few comparisons (and, while pulsing, two colour writes).

#include "game/play/Threat.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"

namespace Dino {

class DinoBase;

class ThreatMarker : public Engine::Behaviour {
public:
    Engine::Ref<Engine::Text> txtTier;           // star badge beside the label, or none
    Engine::Ref<Engine::CanvasGroup> groupLabel; // the label's group, faded by the pulse
    Engine::Ref<Engine::SpriteRenderer> ring;    // ground ring, or none (the player has none)
    Engine::Ref<Engine::SpriteRenderer> aura;    // tier glow under the model, or none
    bool isPlayer = false;                       // the player: tier only, label stays calm

    template <class B>
    static void Reflect(B& b) {
        b.Field("txtTier", &ThreatMarker::txtTier)
            .Field("groupLabel", &ThreatMarker::groupLabel)
            .Field("ring", &ThreatMarker::ring)
            .Field("aura", &ThreatMarker::aura)
            .Field("isPlayer", &ThreatMarker::isPlayer);
    }

    // Pulse of a deadly label: period and the lowest opacity reached.
    static constexpr float kPulseSeconds = 0.5f;
    static constexpr float kPulseLow = 0.45f;

    // Looks again at once (a new level, a new model): the next frame shows it anyway.
    void Refresh();
    Threat threat() const { return shownThreat_; }
    int tier() const { return shownTier_; }
    // The label's opacity apart from the pulse (LabelSpacing fades a label it cannot place):
    // the group shows the pulse times this.
    void SetLabelFade(float alpha);
    float labelFade() const { return fade_; }

    // A dinosaur lent out again starts unfaded.
    void OnEnable() override { SetLabelFade(1); }
    void Update() override;

private:
    void Show(Threat threat, int tier);
    void Pulse();

    DinoBase* dino_ = nullptr;
    Threat shownThreat_ = Threat::Edible;
    int shownTier_ = 0; // 0: nothing shown yet
    bool shownPulse_ = false;
    float pulse_ = 1; // the pulse's opacity now, 1 while calm
    float fade_ = 1;
};

} // namespace Dino
