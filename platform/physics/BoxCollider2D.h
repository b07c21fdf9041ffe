#pragma once
// BoxCollider2D: the size of a flat 2D box, kept for scenes that size one from the UI. The
// engine's triggers are 3D (BoxCollider); this box takes part in no physics.

#include "platform/engine/Component.h"

#include <glm/glm.hpp>

namespace Engine {

class BoxCollider2D : public Behaviour {
public:
    glm::vec2 size{1.0f}; // local units

    template <class B>
    static void Reflect(B& b) {
        b.Field("size", &BoxCollider2D::size);
    }
};

} // namespace Engine
