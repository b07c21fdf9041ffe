#pragma once
// ZuFollowOffset: keeps rectFollow as much larger than its design size as rectTarget's edge
// offsets are (a panel that grows with a safe-area inset). At creation it measures the design
// size (rectFollow's size less the target's offsets), applies the offsets, and with autoDetect
// re-applies them whenever they change, checked every secondDetect seconds of scaled time
// (every frame when 0 or less). Each Change() logs the sizes.

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Sequence.h"
#include "platform/ui/RectTransform.h"

namespace ZuSdk {

class ZuFollowOffset : public Engine::Behaviour {
public:
    Engine::Ref<Engine::RectTransform> rectFollow;
    Engine::Ref<Engine::RectTransform> rectTarget;
    int secondDetect = 1; // seconds
    bool autoDetect = true;
    glm::vec2 offsetMax{0.0f};
    glm::vec2 offsetMin{0.0f};
    float defaultSizeX = 0;
    float defaultSizeY = 0;

    template <class B>
    static void Reflect(B& b) {
        b.Field("rectFollow", &ZuFollowOffset::rectFollow)
            .Field("rectTarget", &ZuFollowOffset::rectTarget)
            .Field("secondDetect", &ZuFollowOffset::secondDetect)
            .Field("autoDetect", &ZuFollowOffset::autoDetect)
            .Field("offsetMax", &ZuFollowOffset::offsetMax)
            .Field("offsetMin", &ZuFollowOffset::offsetMin)
            .Field("defaultSizeX", &ZuFollowOffset::defaultSizeX)
            .Field("defaultSizeY", &ZuFollowOffset::defaultSizeY);
    }

    void Change();
    void Awake() override;
    void OnEnable() override;

private:
    Engine::Sequence Detect();
    bool awoken_ = false;
};

} // namespace ZuSdk
