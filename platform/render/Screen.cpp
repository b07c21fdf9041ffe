#include "platform/render/Screen.h"

#include <algorithm>

namespace Engine {
namespace {
int g_width = 1080;
int g_height = 1920;
} // namespace

int Screen::width() { return g_width; }
int Screen::height() { return g_height; }
glm::vec2 Screen::size() { return {static_cast<float>(g_width), static_cast<float>(g_height)}; }
void Screen::SetSize(int width, int height) {
    g_width = std::max(width, 1);
    g_height = std::max(height, 1);
}

} // namespace Engine
