#pragma once
// HudClearance: nothing of the HUD hides the player. The camera and the pad's borders stay as
// they are (the player may walk right up under the top bar); instead, every frame, each piece
// of the HUD layer (top bar, hearts, kills, streak, bonus buttons, …) that lies over the
// player's model, its label or its heart bar, over the boss or over an enemy's label fades
// to `fadedAlpha`, and comes back when they have moved on. World labels that would leave the
// screen's safe area (`LabelArea`) stay wholly inside it on all four sides: lowered at the top
// edge (the giant form's "Lv.MAX" and heart bar, the labels of enemies walking in at the top
// or standing tall there), raised at the bottom, slid sideways at the left and right edges
// (while any of their model is on screen), and the boss's label moves under its feet
// while the HUD would cover it over its head.
//
// Order within a frame: the player's label and bar come down from the top edge, then the
// enemies' labels, then the boss's label finds its place; then `spacing` spreads the enemy
// labels that overlap one another or the player's (within the screen, around the boss's);
// last the HUD fades over wherever the labels ended up.
//
// The fading uses a CanvasGroup of its own per piece (on the piece's children when the HUD
// already drives the piece's own group), made the first time the HUD is seen; a steady frame
// only projects a few rectangles and allocates nothing. Labels plainly inside the safe area,
// or plainly clear of every HUD piece, are told so from a rough box (FacingBox) without
// mapping their canvas: in a crowd of thousands, most are.

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/render/ShapeBuilder.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

#include <glm/glm.hpp>

#include <vector>

namespace Engine {
class Camera;
}
namespace ZuSdk {
class ZuLayer;
}

namespace Dino {

class Arena;
class LabelSpacing;

// A rectangle on screen in pixels, y down.
struct ScreenBox {
    glm::vec2 min{0.0f}, max{0.0f};
    bool Overlaps(const ScreenBox& o) const {
        return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y;
    }
    bool Empty() const { return !(max.x > min.x && max.y > min.y); }
    ScreenBox Grown(float by) const { return {min - glm::vec2(by), max + glm::vec2(by)}; }
    ScreenBox Union(const ScreenBox& o) const {
        if (Empty()) return o;
        if (o.Empty()) return *this;
        return {glm::min(min, o.min), glm::max(max, o.max)};
    }
};

// The screen rectangle of a UI rectangle (screen or world canvas); empty without a canvas.
ScreenBox ScreenBoxOf(const Engine::RectTransform& rect);
// The screen rectangle of an active object's UI rectangle; empty when it is inactive or has none.
ScreenBox ScreenBoxOfObject(const Engine::GameObject* go);

// How the root canvas over a UI rectangle maps onto the screen now. Finding the canvas and its
// placement is most of ScreenBoxOf's cost: rectangles under one canvas (a label and its badge)
// share one view. Stale once the canvas moves.
class CanvasView {
public:
    static CanvasView Of(const Engine::RectTransform& rect);
    // As ScreenBoxOf, for a rectangle under this view's canvas; empty when the canvas is not
    // on screen (or there is none).
    ScreenBox BoxOf(const Engine::RectTransform& rect) const;

private:
    Engine::AffineMap toScreen_;
    glm::mat4 worldToCanvas_{1.0f};
    bool shows_ = false;
};

// Pixels per world unit at `at` on `camera`'s screen, along the camera's up direction.
float ScreenPixelsPerUnit(const Engine::Camera& camera, glm::vec3 at);

// A world label's rectangle on screen, taken as a canvas turned to face the camera
// (UILookAtCamera): its centre's projection and its size at `pixelsPerUnit` (world units on
// screen there). Within a pixel or two of ScreenBoxOf at several times less the cost.
ScreenBox FacingBox(const Engine::RectTransform& rect, const Engine::Camera& camera, float pixelsPerUnit);

// Where world labels stay: the screen's safe area (Screen::safeInsets) less `margin` pixels
// on every side.
ScreenBox LabelArea(float margin);

// How far, in pixels, a span [from, to] must move to lie within [lo, hi]: 0 when it does; one
// longer than the room keeps its low end in (the top, the left). Never more than `limit`
// either way.
float NudgeInto(float from, float to, float lo, float hi, float limit);

// How far, in the model's units, a label over a model must come down so that its top stays
// `margin` pixels under the top of the screen: `top` is where its top would be in pixels (y
// down) with no drop, `pixelsPerUnit` the model's units on screen. 0 when it fits or without a
// scale. (The model keeps the label over its feet: DinoBase::LowerLabel, DinoMe::LowerOverhead.)
float LabelDropFor(float top, float margin, float pixelsPerUnit);

class HudClearance : public Engine::Behaviour {
public:
    Engine::Ref<Arena> controller;     // the arena whose player, boss and enemies stay clear
    Engine::Ref<LabelSpacing> spacing; // spreads crowded labels after the rules here, or none
    float fadedAlpha = 0.25f;          // a covering piece's opacity
    float fadeSeconds = 0.12f;         // to fade out or back in
    float margin = 10;                 // pixels kept clear around what is protected

    template <class B>
    static void Reflect(B& b) {
        b.Field("controller", &HudClearance::controller)
            .Field("spacing", &HudClearance::spacing)
            .Field("fadedAlpha", &HudClearance::fadedAlpha)
            .Field("fadeSeconds", &HudClearance::fadeSeconds)
            .Field("margin", &HudClearance::margin);
    }

    // The player's model, label and heart bar on screen (empty without a player or camera).
    ScreenBox PlayerBox() const;
    // Whether the HUD piece at `index` is faded now (for tests and the dump).
    size_t pieceCount() const { return pieces_.size(); }
    float PieceAlpha(size_t index) const { return index < pieces_.size() ? pieces_[index].alpha : 1.0f; }
    const Engine::RectTransform* Piece(size_t index) const {
        return index < pieces_.size() ? pieces_[index].rect.Get() : nullptr;
    }
    // Whether the piece draws anything now: an empty column of offer buttons covers nothing.
    bool PieceShows(size_t index) const { return index < pieces_.size() && Shows(pieces_[index]); }

    void LateUpdate() override;

private:
    struct HudPiece {
        Engine::Ref<Engine::RectTransform> rect;
        std::vector<Engine::Ref<Engine::CanvasGroup>> groups;
        std::vector<Engine::Ref<Engine::Graphic>> graphics; // what it draws, taken once
        float alpha = 1;
    };
    static bool Shows(const HudPiece& piece);
    void Collect(ZuSdk::ZuLayer& hud);
    bool Covers(const ScreenBox& piece) const;
    void KeepPlayerLabelOnScreen();
    void KeepEnemyLabelsOnScreen();
    void KeepBossLabelClear();

    Engine::Ref<ZuSdk::ZuLayer> hud_;
    std::vector<HudPiece> pieces_;
    std::vector<ScreenBox> protected_; // kept between frames for its capacity
    struct PieceBox {
        ScreenBox box;
        bool shows; // active and drawing something
    };
    std::vector<PieceBox> pieceBoxes_; // this frame's, one per piece; likewise
};

} // namespace Dino
