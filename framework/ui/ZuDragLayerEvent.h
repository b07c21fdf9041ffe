#pragma once
// ZuDragLayerEvent: makes a window-like layer draggable and brings it to the front. It sits on
// the window's root, so presses and drags on any of the window's graphics reach it (buttons
// inside keep their clicks). A press that may start a drag re-orders the window
// (allowLocalSort: last among its siblings; allowGlobalSort: ZuLayerController::FocusMiniGame)
// and remembers the offset to the pointer; a drag moves the window with the pointer, its local
// position kept inside rectScreen less the paddings.

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/RectTransform.h"

#include <glm/glm.hpp>

namespace ZuSdk {

class ZuDragLayerEvent : public Engine::Behaviour,
                         public Engine::IInitializePotentialDragHandler,
                         public Engine::IDragHandler {
public:
    glm::vec2 paddingTB{0.0f}; // x bottom, y top margin
    glm::vec2 paddingLR{0.0f}; // x left, y right margin
    Engine::Ref<Engine::RectTransform> rectScreen;
    bool allowLocalSort = false;
    bool allowGlobalSort = false;
    Engine::Ref<Engine::CanvasGroup> canvasGroup; // dimmed by FocusMiniGame(nullptr)
    glm::vec2 maxPos{0.0f};
    glm::vec2 minPos{0.0f};
    glm::vec3 offset{0.0f};
    bool isStop = false;

    template <class B>
    static void Reflect(B& b) {
        b.Field("paddingTB", &ZuDragLayerEvent::paddingTB)
            .Field("paddingLR", &ZuDragLayerEvent::paddingLR)
            .Field("rectScreen", &ZuDragLayerEvent::rectScreen)
            .Field("allowLocalSort", &ZuDragLayerEvent::allowLocalSort)
            .Field("allowGlobalSort", &ZuDragLayerEvent::allowGlobalSort)
            .Field("canvasGroup", &ZuDragLayerEvent::canvasGroup)
            .Field("isStop", &ZuDragLayerEvent::isStop);
    }

    // The movement bounds from rectScreen's size and the paddings.
    void Start() override;
    void OnInitializePotentialDrag(Engine::PointerEventData& e) override;
    void OnDrag(Engine::PointerEventData& e) override;
};

} // namespace ZuSdk
