#pragma once
// ZuBoxColliderSizeFollow: sizes a 3D box trigger to rectTarget's rectangle (width, height,
// depth 1) and a 2D box to (width, height), with ZuSizeFollow's start pattern: on its first
// frame when autoDetect, and again secondDelay seconds later (end of frame when ≤ 0).

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Sequence.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Collider.h"
#include "platform/ui/RectTransform.h"

namespace ZuSdk {

class ZuBoxColliderSizeFollow : public Engine::Behaviour {
public:
    Engine::Ref<Engine::RectTransform> rectTarget;
    Engine::Ref<Engine::BoxCollider> boxCollider;
    Engine::Ref<Engine::BoxCollider2D> boxCollider2d;
    bool autoDetect = true;
    float secondDelay = 0; // seconds

    template <class B>
    static void Reflect(B& b) {
        b.Field("rectTarget", &ZuBoxColliderSizeFollow::rectTarget)
            .Field("boxCollider", &ZuBoxColliderSizeFollow::boxCollider)
            .Field("boxCollider2d", &ZuBoxColliderSizeFollow::boxCollider2d)
            .Field("autoDetect", &ZuBoxColliderSizeFollow::autoDetect)
            .Field("secondDelay", &ZuBoxColliderSizeFollow::secondDelay);
    }

    void Change();
    void Start() override;

private:
    Engine::Sequence ChangeLater();
};

} // namespace ZuSdk
