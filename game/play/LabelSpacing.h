#pragma once
// LabelSpacing: in a crowd the level labels of dinosaurs standing close together never hide
// each other, nor the player's own label and heart bar. Run by HudClearance every frame after
// its own label rules (labels kept on screen at the top edge, the boss's label under its feet)
// and before it fades the HUD, so the HUD makes way for the labels where they end up.
//
// Only enemy labels on screen take part. The player's label, tier badge, heart bar and bonus
// icon and the boss's label stay where they are and the others keep clear of them; enemy
// labels that overlap one another move apart vertically (LabelLayout), the more dangerous
// (then the higher level) kept in place and opaque; a label with no
// free place within a few label heights fades where it is, strongly if it would lie over the
// player's. The moves stay within the screen and above the feet, and ease over a few frames.
//
// A steady frame allocates nothing: the buffers are reserved for `reserve` labels up front
// and keep their capacity.

#include "game/play/LabelLayout.h"
#include "platform/engine/Component.h"

#include <cstddef>
#include <vector>

namespace Dino {

class Arena;
class DinoEnemy;
class ThreatMarker;

class LabelSpacing : public Engine::Behaviour {
public:
    float gap = 2;              // pixels between stacked labels
    float reachHeights = 2.5f;  // the farthest a label moves, in its own heights
    float fadedAlpha = 0.35f;   // a label with no free place
    float coveredAlpha = 0.12f; // one that would lie over the player's label or bar
    float easeSeconds = 0.08f;  // time constant of the moves
    float fadeSeconds = 0.15f;  // to fade out or back in
    int reserve = 512;          // labels the buffers hold without growing

    template <class B>
    static void Reflect(B& b) {
        b.Field("gap", &LabelSpacing::gap)
            .Field("reachHeights", &LabelSpacing::reachHeights)
            .Field("fadedAlpha", &LabelSpacing::fadedAlpha)
            .Field("coveredAlpha", &LabelSpacing::coveredAlpha)
            .Field("easeSeconds", &LabelSpacing::easeSeconds)
            .Field("fadeSeconds", &LabelSpacing::fadeSeconds)
            .Field("reserve", &LabelSpacing::reserve);
    }

    // The labels' place ranking: by relation, then level.
    static int PriorityOf(const ThreatMarker* marker, int level);

    // Lays out this frame's labels of `arena`, keeping them `edge` pixels inside the top and
    // bottom of the screen's safe area; nothing while no game runs.
    void Apply(const Arena& arena, float edge);

    // The last frame's layout, for tests and the dump: one slot per enemy label on screen.
    const std::vector<LabelSlot>& slots() const { return slots_; }
    const std::vector<ScreenBox>& fixedBoxes() const { return fixed_; }

    void Awake() override;

private:
    struct Shown {
        DinoEnemy* enemy;     // within the frame only
        ThreatMarker* marker; // or none
        float pixelsPerUnit;  // of the label's local units on screen
    };
    void Settle();
    void Release(DinoEnemy& enemy);

    LabelLayout layout_;
    std::vector<LabelSlot> slots_;
    std::vector<Shown> shown_;
    std::vector<ScreenBox> fixed_;
};

} // namespace Dino
