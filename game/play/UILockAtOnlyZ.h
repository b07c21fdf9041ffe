#pragma once
// UILockAtOnlyZ: tilts a world label about its x axis towards the main camera. Every frame it
// looks at (its own x, the camera's y, the camera's z), like the heart bar. Without a main
// camera it leaves the rotation alone.

#include "platform/engine/Component.h"

namespace Dino {

class UILockAtOnlyZ : public Engine::Behaviour {
public:
    template <class B>
    static void Reflect(B&) {}

    void Update() override;
};

} // namespace Dino
