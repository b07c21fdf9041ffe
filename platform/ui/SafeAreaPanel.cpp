/*
 * Turns the screen's insets into anchor fractions and writes them to the panel's RectTransform
 * with zero size delta and position. Update() calls Refit() only when the screen size or insets
 * differ from those of the last fit, while enabling refits regardless. The hooks are one pair
 * shared by all panels, and are looked up at the moment a panel awakes or is destroyed.
 */
#include "platform/ui/SafeAreaPanel.h"

#include "platform/ui/RectTransform.h"

#include <algorithm>

namespace Engine {
namespace {

struct Registry {
    SafeAreaPanel::RegistryHook added;
    SafeAreaPanel::RegistryHook removed;
};

Registry& Hooks() {
    static Registry registry;
    return registry;
}

} // namespace

void SafeAreaPanel::SetRegistry(RegistryHook added, RegistryHook removed) {
    Hooks() = Registry{std::move(added), std::move(removed)};
}

void SafeAreaPanel::SafeAnchors(glm::vec2 screen, const Screen::Insets& insets, glm::vec2& anchorMin,
                                glm::vec2& anchorMax) {
    // At least 1 pixel per axis, so a screen of size 0 causes no division by zero below.
    screen = glm::max(screen, glm::vec2(1.0f));
    // Insets wider than the screen leave an empty rectangle in the middle rather than an
    // inverted one.
    const float left = std::min(insets.left, screen.x);
    // Right gets at most what left leaves: on a screen 100 wide, insets of 70 and 60 become 70 and
    // 30, and both anchors meet at 0.7.
    const float right = std::min(insets.right, screen.x - left);
    const float bottom = std::min(insets.bottom, screen.y);
    const float top = std::min(insets.top, screen.y - bottom);
    anchorMin = {left / screen.x, bottom / screen.y};
    anchorMax = {1 - right / screen.x, 1 - top / screen.y};
}

void SafeAreaPanel::Awake() {
    if (Hooks().added) Hooks().added(this);
}

void SafeAreaPanel::OnDestroy() {
    if (Hooks().removed) Hooks().removed(this);
}

void SafeAreaPanel::Update() {
    if (Screen::size() != lastScreen_ || Screen::safeInsets() != lastInsets_) Refit();
}

void SafeAreaPanel::Refit() {
    auto* rect = dynamic_cast<RectTransform*>(transform());
    // Recorded before the early return, so a panel without a RectTransform does not refit every
    // frame.
    lastScreen_ = Screen::size();
    lastInsets_ = Screen::safeInsets();
    if (!rect) return;
    SafeAnchors(lastScreen_, lastInsets_, rect->anchorMin, rect->anchorMax);
    rect->sizeDelta = {0, 0};
    rect->SetAnchoredPosition({0, 0});
}

} // namespace Engine
