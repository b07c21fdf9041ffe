#pragma once
// ZuAutoRotate: spins its object by `velocity` degrees per second of scaled time, in local
// (isLocal) or world Euler angles. With `random` it starts at a random whole multiple (0-359)
// of velocity, so a row of spinners does not turn in step.

#include "platform/engine/Component.h"

#include <glm/glm.hpp>

namespace ZuSdk {

class ZuAutoRotate : public Engine::Behaviour {
public:
    glm::vec3 velocity{0, 0, -90}; // degrees per second
    bool isRotate = true;
    bool isLocal = true;
    bool random = false;

    template <class B>
    static void Reflect(B& b) {
        b.Field("velocity", &ZuAutoRotate::velocity)
            .Field("isRotate", &ZuAutoRotate::isRotate)
            .Field("isLocal", &ZuAutoRotate::isLocal)
            .Field("random", &ZuAutoRotate::random);
    }

    void StartRotate() { isRotate = true; }
    void StopRotate() { isRotate = false; }
    // Local rotation back to zero.
    void Reload();

    void Start() override;
    void Update() override;
};

} // namespace ZuSdk
