#pragma once
// ZuHandAction: turns one press on its object into at most one gesture. A drag strictly past
// maxRange (in the component's local units) is a swipe — horizontal ones first when
// allowNextBack, vertical ones when allowUpDown — and a release strictly before maxTimeClick
// seconds without a swipe is a Click. The press time is read from the wall clock, so a paused
// game (time scale 0) still tells clicks from long presses.
//
// Pointer positions are the pointer's world point (ZuLayerController::GetMousePoint, the
// screen position without a controller) in this object's local space. Tests and other input
// sources may call PressAt / DragTo / Release with local positions directly.

#include "platform/engine/Component.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/UiEvent.h"

#include <cstdint>
#include <glm/glm.hpp>

namespace ZuSdk {

class ZuHandAction : public Engine::Behaviour,
                     public Engine::IPointerDownHandler,
                     public Engine::IPointerUpHandler,
                     public Engine::IDragHandler {
public:
    enum class HandAction { Up = 0, Down = 1, Next = 2, Back = 3, Click = 4 };

    float maxRange = 50;
    float maxTimeClick = 0.3f; // seconds
    bool allowNextBack = true;
    bool allowUpDown = false;
    HandAction handAction = HandAction::Click;
    Engine::UiEvent<> OnHandActionCallback;
    glm::vec3 posDown{0.0f};
    int64_t timeDown = 0; // wall clock, Unix milliseconds
    bool isCallback = false;

    template <class B>
    static void Reflect(B& b) {
        b.Field("maxRange", &ZuHandAction::maxRange)
            .Field("maxTimeClick", &ZuHandAction::maxTimeClick)
            .Field("allowNextBack", &ZuHandAction::allowNextBack)
            .Field("allowUpDown", &ZuHandAction::allowUpDown)
            .Field("handAction", &ZuHandAction::handAction)
            .Field("posDown", &ZuHandAction::posDown)
            .Field("isCallback", &ZuHandAction::isCallback);
    }

    void PressAt(const glm::vec3& local);
    void DragTo(const glm::vec3& local);
    void Release();

    void OnPointerDown(Engine::PointerEventData& e) override;
    void OnDrag(Engine::PointerEventData& e) override;
    void OnPointerUp(Engine::PointerEventData& e) override;

private:
    glm::vec3 LocalPointer(const Engine::PointerEventData& e) const;
    void Raise(HandAction action);
};

} // namespace ZuSdk
