#pragma once
// Pointer events: what the EventSystem delivers to UI components. A component receives an
// event by implementing the handler interface; the event goes to the first object, from the
// top-most graphic hit upwards through its ancestors, that has a component implementing it.
//   down        a pointer pressed on it
//   up          that pointer released (delivered to the object that got the down)
//   click       released over the same object it was pressed on, without dragging
//   initializePotentialDrag  on press, to the object that would receive drags
//   beginDrag / drag / endDrag  the pointer moved past the drag threshold while pressed
// Positions are screen pixels (origin top-left, y down). The event data is transient: do not
// keep a reference to it.

#include "platform/engine/Ref.h"

#include <glm/glm.hpp>

namespace Engine {

class GameObject;

struct PointerEventData {
    int pointerId = 0;        // -1 the mouse, else a finger
    glm::vec2 position{0.0f}; // now
    glm::vec2 delta{0.0f};    // since the last event of this pointer
    glm::vec2 pressPosition{0.0f};
    bool dragging = false;
    bool eligibleForClick = false;
    Ref<GameObject> pointerPress;          // the object that received the down (or would click)
    Ref<GameObject> pointerDrag;           // the object receiving drags
    Ref<GameObject> pointerCurrentRaycast; // the top-most graphic's object under the pointer now
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& e) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& e) = 0;
};
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& e) = 0;
};
class IInitializePotentialDragHandler {
public:
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& e) = 0;
};
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& e) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& e) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& e) = 0;
};

} // namespace Engine
