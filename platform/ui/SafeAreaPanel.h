#pragma once
// SafeAreaPanel: keeps its RectTransform inside the screen's safe area (Screen::safeInsets) by
// anchoring it to the safe rectangle's share of its parent, which must cover the whole screen
// (a screen canvas's root panel). It re-fits whenever the insets, the screen size or the
// orientation change, checked once per frame before the layout runs.
//
// Panels announce themselves to a registry when created and leave it when destroyed; the
// framework installs that registry (SetRegistry), so the engine layer needs no framework code.

#include "platform/engine/Component.h"
#include "platform/render/Screen.h"

#include <functional>
#include <glm/glm.hpp>

namespace Engine {

class SafeAreaPanel : public Behaviour {
public:
    template <class B>
    static void Reflect(B&) {}

    using RegistryHook = std::function<void(Component* panel)>;
    // Called for every panel created / destroyed afterwards; empty functions uninstall.
    static void SetRegistry(RegistryHook added, RegistryHook removed);

    // Anchors of the safe rectangle within a screen of `screen` pixels.
    static void SafeAnchors(glm::vec2 screen, const Screen::Insets& insets, glm::vec2& anchorMin, glm::vec2& anchorMax);
    // Applies the current safe area now.
    void Refit();

    void Awake() override;
    void OnEnable() override { Refit(); }
    void Update() override;
    void OnDestroy() override;

private:
    glm::vec2 lastScreen_{0.0f};
    Screen::Insets lastInsets_;
};

} // namespace Engine
