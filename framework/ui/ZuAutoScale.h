#pragma once
// ZuAutoScale: each time it is enabled, scales its object from the scale it had at creation
// (vDefault) to vTarget over `time` seconds after `delay`, with easeType and, unless loopType
// is None, looping for ever. Runs on unscaled time, so a pulse keeps going over a paused game.

#include "platform/engine/Component.h"
#include "platform/tween/Ease.h"

#include <glm/glm.hpp>

namespace ZuSdk {

class ZuAutoScale : public Engine::Behaviour {
public:
    enum class LoopType { None = 0, Restart = 1, Yoyo = 2 };

    float time = 0.5f;
    float delay = 0;
    LoopType loopType = LoopType::Yoyo;
    Engine::Ease easeType = Engine::Ease::InOutQuad;
    glm::vec3 vTarget{1.1f, 1.1f, 1.0f};
    glm::vec3 vDefault{1.0f};

    template <class B>
    static void Reflect(B& b) {
        b.Field("time", &ZuAutoScale::time)
            .Field("delay", &ZuAutoScale::delay)
            .Field("loopType", &ZuAutoScale::loopType)
            .Field("easeType", &ZuAutoScale::easeType)
            .Field("vTarget", &ZuAutoScale::vTarget);
    }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace ZuSdk
