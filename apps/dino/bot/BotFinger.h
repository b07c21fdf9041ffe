#pragma once
// The bot's finger on the touch pad. It presses where the pad (not a HUD button) takes the
// press, near the dinosaur, and then moves the finger each frame so that the dinosaur (which
// keeps its offset from the finger) heads the wanted way at a human speed. When the finger
// would have to leave the screen it lifts and presses again. Input goes through the input
// system as a real finger's would, so the pad's own rules (padding, borders) apply.

#include <glm/glm.hpp>

namespace Dino {

class DinoMe;
class UIAttackPad;

class BotFinger {
public:
    static constexpr int kPointer = 7;         // apart from the mouse, fingers and clicks
    static constexpr float kSpeed = 7;         // ground units per second the bot drags at
    static constexpr float kScreenMargin = 24; // pixels kept from the screen edge

    // One frame of steering along `direction` (ground x, z; zero: hold still) at `speed` times
    // kSpeed. Presses first if no finger is down.
    void Steer(UIAttackPad& pad, const DinoMe& dino, glm::vec2 direction, float dt, float speed = 1);
    // Presses at `pixel` (a tap on a pickup takes it), lifting a held finger first. False when
    // the pad would not take a press there.
    bool PressAt(UIAttackPad& pad, glm::vec2 pixel);
    // Lifts the finger, if down.
    void Release();
    bool down() const { return down_; }
    // The screen pixel of a ground point as the pad's camera shows it; false without a camera.
    static bool ToScreen(const UIAttackPad& pad, glm::vec3 world, glm::vec2& pixel);
    static bool OnScreen(glm::vec2 pixel);

private:
    static bool PadTakes(UIAttackPad& pad, glm::vec2 pixel);
    bool PressNear(UIAttackPad& pad, glm::vec2 pixel);

    bool down_ = false;
    bool tracking_ = false; // finger_ is known (the pad took the press)
    int framesDown_ = 0;
    glm::vec2 pixel_{0.0f};
    glm::vec3 finger_{0.0f}; // the ground point under the finger
};

} // namespace Dino
