/*
 * Keeps the screen size and safe insets in variables shared by the whole process, cleaning values
 * as they are set so the getters need no checks.
 */
#include "platform/render/Screen.h"

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {
int g_width = 1080;
int g_height = 1920;
Screen::Insets g_insets;

// NaN, infinity and -3 all become 0; 12.5 passes unchanged.
float NonNegative(float v) { return std::isfinite(v) && v > 0 ? v : 0.0f; }
} // namespace

int Screen::width() { return g_width; }
int Screen::height() { return g_height; }
glm::vec2 Screen::size() { return {static_cast<float>(g_width), static_cast<float>(g_height)}; }
void Screen::SetSize(int width, int height) {
    g_width = std::max(width, 1);
    g_height = std::max(height, 1);
}

Screen::Insets Screen::safeInsets() { return g_insets; }
void Screen::SetSafeInsets(const Insets& insets) {
    g_insets = {NonNegative(insets.top), NonNegative(insets.bottom), NonNegative(insets.left),
                NonNegative(insets.right)};
}

} // namespace Engine
