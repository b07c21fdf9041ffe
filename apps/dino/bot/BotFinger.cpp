#include "apps/dino/bot/BotFinger.h"

#include "game/play/DinoMe.h"
#include "game/play/UIAttackPad.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Screen.h"
#include "platform/ui/EventSystem.h"

#include <array>
#include <cmath>

namespace Dino {

bool BotFinger::ToScreen(const UIAttackPad& pad, glm::vec3 world, glm::vec2& pixel) {
    const Engine::Camera* camera = pad._camera.Get();
    if (!camera) return false;
    pixel = glm::vec2(camera->WorldToScreenPoint(world));
    return std::isfinite(pixel.x) && std::isfinite(pixel.y);
}

bool BotFinger::OnScreen(glm::vec2 p) {
    const glm::vec2 size = Engine::Screen::size();
    return p.x >= kScreenMargin && p.y >= kScreenMargin && p.x <= size.x - kScreenMargin &&
           p.y <= size.y - kScreenMargin;
}

bool BotFinger::PadTakes(UIAttackPad& pad, glm::vec2 pixel) {
    Engine::EventSystem* events = Engine::EventSystem::Current();
    if (!events || !OnScreen(pixel)) return false;
    Engine::GameObject* top = events->TopObjectAt(pixel);
    return top && Engine::FindHandler<Engine::IPointerDownHandler>(top) == &pad;
}

void BotFinger::Release() {
    if (!down_) return;
    if (Engine::InputSystem* input = Engine::InputSystem::Current())
        input->InjectPointer(Engine::PointerPhase::Up, kPointer, pixel_);
    down_ = false;
}

bool BotFinger::PressAt(UIAttackPad& pad, glm::vec2 pixel) {
    Engine::InputSystem* input = Engine::InputSystem::Current();
    if (!input || !PadTakes(pad, pixel)) return false;
    Release();
    input->InjectPointer(Engine::PointerPhase::Down, kPointer, pixel);
    down_ = true;
    tracking_ = false;
    framesDown_ = 0;
    pixel_ = pixel;
    return true;
}

bool BotFinger::PressNear(UIAttackPad& pad, glm::vec2 pixel) {
    // The dinosaur itself first, then rings around it: HUD widgets may cover it.
    if (PressAt(pad, pixel)) return true;
    const glm::vec2 size = Engine::Screen::size();
    for (float r : {120.0f, 260.0f, 420.0f})
        for (int k = 0; k < 8; ++k) {
            const float a = float(k) * 0.785398f;
            glm::vec2 p = pixel + r * glm::vec2(std::cos(a), std::sin(a));
            p = glm::clamp(p, glm::vec2(kScreenMargin), size - glm::vec2(kScreenMargin));
            if (PressAt(pad, p)) return true;
        }
    return PressAt(pad, size * 0.5f);
}

void BotFinger::Steer(UIAttackPad& pad, const DinoMe& dino, glm::vec2 direction, float dt, float speed) {
    Engine::InputSystem* input = Engine::InputSystem::Current();
    if (!input) return;
    const glm::vec3 pos = dino.transform()->position();
    if (!down_) {
        glm::vec2 at;
        if (ToScreen(pad, pos, at)) PressNear(pad, at);
        return;
    }
    ++framesDown_;
    // The press reaches the pad in the next frame; one that never takes hold is lifted.
    if (!pad.IsMoving()) {
        if (framesDown_ > 2) Release();
        return;
    }
    // The finger moves on from where it is, not from where the dinosaur is: the dinosaur only
    // follows once the finger has passed the drag threshold.
    if (!tracking_) {
        finger_ = pos - pad.padding;
        tracking_ = true;
    }
    if (glm::length(direction) < 1e-4f) return;
    const glm::vec3 next = finger_ + glm::vec3(direction.x, 0, direction.y) * (kSpeed * speed * dt);
    glm::vec2 at;
    if (!ToScreen(pad, next, at) || !OnScreen(at)) {
        Release(); // pressed again, near the dinosaur, next frame
        return;
    }
    input->InjectPointer(Engine::PointerPhase::Move, kPointer, at);
    finger_ = next;
    pixel_ = at;
}

} // namespace Dino
