#pragma once
// Canvas: the root of a UI tree (its object needs a RectTransform). Render modes:
//   ScreenSpaceOverlay  covers the screen; drawn after every camera
//   ScreenSpaceCamera   covers the screen as seen by `worldCamera`, `planeDistance` world
//                       units in front of it: its Transform is placed there every frame, so
//                       UI objects have world positions the camera projects back onto their
//                       pixels. Drawn after every camera too.
//   WorldSpace          a rectangle in the arena (labels, bars over characters), facing the
//                       camera like an upright sprite; one canvas unit is one world unit
//                       times the object's scale. Drawn in `worldCamera`'s pass (the main
//                       camera when unset), sorted by sortingOrder, then depth.
// Screen canvases draw in increasing sortingOrder; equal orders draw the larger
// planeDistance first. A nested canvas with overrideSorting draws on its own, by its own
// sortingOrder (its graphics are not drawn with the parent canvas); one without it is part
// of its parent's tree. The scale factor (pixels per canvas unit) comes from a CanvasScaler
// on the root canvas, else 1.

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/render/Camera.h"
#include "platform/render/ShapeBuilder.h"
#include "platform/ui/CanvasGraphicList.h"

#include <cstdint>
#include <span>

namespace Engine {

class RectTransform;

enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

class Canvas : public Behaviour {
public:
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    Ref<Camera> worldCamera;
    int sortingOrder = 0;
    float planeDistance = 100;
    bool overrideSorting = false;

    template <class B>
    static void Reflect(B& b) {
        b.Field("renderMode", &Canvas::renderMode)
            .Field("worldCamera", &Canvas::worldCamera)
            .Field("sortingOrder", &Canvas::sortingOrder)
            .Field("planeDistance", &Canvas::planeDistance)
            .Field("overrideSorting", &Canvas::overrideSorting);
    }

    // Pixels per canvas unit on screen (root canvases; nested ones report their root's).
    float scaleFactor() const;
    void SetScaleFactor(float f) { scaleFactor_ = f > 0 ? f : 1; }
    // No enabled Canvas above it.
    bool isRootCanvas() const;
    Canvas* rootCanvas();
    // Draws separately from its parent: a root, or a nested canvas with overrideSorting.
    bool drawsOnItsOwn() const { return isRootCanvas() || overrideSorting; }
    // The camera a ScreenSpaceCamera or WorldSpace canvas uses (worldCamera, else the main one).
    Camera* camera() const;
    RectTransform* rectTransform() const;

    // Root screen canvases: sizes the root rectangle to the screen and places its Transform.
    void UpdateScreenPlacement(glm::vec2 screen);
    // Canvas-local point → screen pixels, as of the last UpdateScreenPlacement for screen
    // canvases, and computed now for world canvases. `visible` is false when a world canvas
    // is behind its camera or has none.
    AffineMap CanvasToScreen(bool* visible = nullptr) const;

    // Enabled canvases, in the order they were enabled. Valid until one is enabled or disabled.
    static std::span<Canvas* const> allCanvases();

    void OnEnable() override;
    void OnDisable() override;

    // What this canvas draws, kept up to date with the hierarchy below it.
    CanvasGraphicList& graphicList() const { return graphics_; }

private:
    // The nearest enabled Canvas above, found again only after a change on the way up to it.
    const Canvas* parentCanvas() const;

    float scaleFactor_ = 1;
    mutable const Canvas* parentCanvas_ = nullptr;
    mutable const GameObject* parentObject_ = nullptr; // parentCanvas_'s object, compared only
    mutable uint64_t parentGeneration_ = 0;            // 0: not looked up yet
    mutable CanvasGraphicList graphics_;
};

} // namespace Engine
