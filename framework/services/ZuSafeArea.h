#pragma once
// Registry of the safe-area components of the UI (they register at creation and unregister at
// destruction). Holds handles, so an area destroyed without unregistering reads as null and is
// dropped by the next registry call. Main thread only.

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

#include <glm/glm.hpp>
#include <vector>

namespace ZuSdk {

class ZuSafeArea {
public:
    ZuSafeArea() = delete;

    // Live registered areas, in registration order.
    static const std::vector<Engine::Ref<Engine::Component>>& areas();
    // Extra inset of the safe area; (0, 0), nothing changes them.
    static inline glm::vec2 offset{0.0f, 0.0f};
    static inline glm::vec2 offsetCache{0.0f, 0.0f};

    // Registering twice keeps one entry; null is ignored.
    static void AddArea(Engine::Component* ar);
    static void RemoveArea(Engine::Component* ar);
};

} // namespace ZuSdk
