/*
 * Lets a UI rectangle drag the desktop window in one of two ways. With hit-test support, OnEnable
 * reserves a drag region and LateUpdate keeps its rectangle current. Without it, a press records
 * the window and pointer positions, and each drag places the window from that pair.
 */
#include "framework/ui/ZuWindowMove.h"

#include "platform/engine/GameObject.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasWalk.h"
#include "platform/ui/RectTransform.h"
#include "platform/window/DesktopWindow.h"

#include <algorithm>
#include <cmath>

namespace ZuSdk {

void ZuWindowMove::OnEnable() {
    if (Engine::DesktopWindow* w = Engine::DesktopWindow::Current(); w && w->hitTestSupported())
        region_ = w->AddDragRegion();
}

void ZuWindowMove::OnDisable() {
    // The region is given back before the id is cleared; 0 stands for no region.
    if (Engine::DesktopWindow* w = Engine::DesktopWindow::Current(); w && region_ != 0) w->RemoveDragRegion(region_);
    region_ = 0;
    pressed_ = false;
}

void ZuWindowMove::LateUpdate() {
    Engine::DesktopWindow* w = Engine::DesktopWindow::Current();
    auto* rt = dynamic_cast<Engine::RectTransform*>(transform());
    if (!w || region_ == 0 || !rt) return;
    Engine::Canvas* canvas = Engine::CanvasOf(*gameObject());
    if (canvas) canvas = canvas->rootCanvas();
    if (!canvas) return;
    // The rectangle on screen (drawable pixels), then in window pixels, which differ on
    // high-density displays.
    const Engine::AffineMap toScreen = canvas->CanvasToScreen();
    // Takes the rectangle from its own space through world space into the root canvas's space,
    // which toScreen expects.
    const glm::mat4 m = canvas->transform()->worldToLocalMatrix() * rt->localToWorldMatrix();
    const Engine::UiRect r = rt->rect();
    glm::vec2 lo(INFINITY), hi(-INFINITY);
    // All four corners are mapped because a rotated rectangle may have its extremes at any of
    // them.
    for (glm::vec2 corner : {r.min, r.max, glm::vec2(r.min.x, r.max.y), glm::vec2(r.max.x, r.min.y)}) {
        const glm::vec4 c = m * glm::vec4(corner, 0, 1);
        const glm::vec2 p = toScreen.Map({c.x, c.y});
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    const Engine::WindowRect win = w->rect();
    // A window 1280 wide with a 2560 wide drawable gives 0.5, so pixel 400 becomes 200. The lower
    // limit of 1 prevents division by zero.
    const glm::vec2 scale = glm::vec2(win.w, win.h) / glm::max(Engine::Screen::size(), glm::vec2(1));
    lo *= scale;
    hi *= scale;
    w->SetDragRegion(region_, {static_cast<int>(std::floor(lo.x)), static_cast<int>(std::floor(lo.y)),
                               static_cast<int>(std::ceil(hi.x - lo.x)), static_cast<int>(std::ceil(hi.y - lo.y))});
}

void ZuWindowMove::OnPointerDown(Engine::PointerEventData&) {
    Engine::DesktopWindow* w = Engine::DesktopWindow::Current();
    // Where the hit test works the system does the moving, so pressed_ stays false and OnDrag does
    // nothing.
    if (!w || w->hitTestSupported() || w->mode() == Engine::WindowMode::Fullscreen) return;
    const Engine::WindowRect r = w->rect();
    const SDL_Point mouse = Engine::DesktopWindow::GlobalMouse();
    windowAtPress_ = {r.x, r.y};
    mouseAtPress_ = {mouse.x, mouse.y};
    pressed_ = true;
}

void ZuWindowMove::OnDrag(Engine::PointerEventData&) {
    Engine::DesktopWindow* w = Engine::DesktopWindow::Current();
    if (!w || !pressed_) return;
    const SDL_Point mouse = Engine::DesktopWindow::GlobalMouse();
    // Measured from the press, not the previous event, so rounding or skipped events cannot add
    // up: window x 100, pointer from 500 to 530, gives 130.
    const glm::ivec2 to = MovedTo(windowAtPress_, mouseAtPress_, {mouse.x, mouse.y});
    w->SetPosition(to.x, to.y);
}

void ZuWindowMove::OnPointerUp(Engine::PointerEventData&) { pressed_ = false; }

} // namespace ZuSdk
