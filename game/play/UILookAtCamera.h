#pragma once
// UILookAtCamera: keeps a world label turned like the main camera. Every frame its local
// Euler angles become the camera's world Euler angles minus its parent's local Euler angles,
// component by component. Without a main camera it leaves the rotation alone.

#include "platform/engine/Component.h"

namespace Dino {

class UILookAtCamera : public Engine::Behaviour {
public:
    template <class B>
    static void Reflect(B&) {}

    void Update() override;
};

} // namespace Dino
