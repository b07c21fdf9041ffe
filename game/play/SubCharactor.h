#pragma once
// The component on a pooled dinosaur model: which character it is, how fast the species walks
// and its skeletal animation player. The generated model templates carry only the skeleton, so
// DinoController adds this component to every clone it makes (with the species' speed).

#include "platform/anim/SkeletonAnimation.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace Dino {

class SubCharactor : public Engine::Behaviour {
public:
    int id = 0;      // character id (1000 + species, 2000 + species for the special look)
    float speed = 1; // walking speed, units per second
    Engine::Ref<Engine::SkeletonAnimation> _skeAnim;
    // Tints used by the grey preview of locked characters (the shop stage).
    glm::vec4 _originalMaterial{1.0f};
    glm::vec4 _grayMaterial{0.45f, 0.45f, 0.45f, 1.0f};

    template <class B>
    static void Reflect(B& b) {
        b.Field("id", &SubCharactor::id)
            .Field("speed", &SubCharactor::speed)
            .Field("_skeAnim", &SubCharactor::_skeAnim)
            .Field("_originalMaterial", &SubCharactor::_originalMaterial)
            .Field("_grayMaterial", &SubCharactor::_grayMaterial);
    }

    // Takes the model's SkeletonAnimation when none is set.
    void Awake() override;
    // Speed of every animation track of the model; nothing without a skeleton.
    void SetAnimTimeScale(float timeScale);
};

} // namespace Dino
