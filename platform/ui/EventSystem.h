#pragma once
// EventSystem: turns pointer input into UI events. Input (mouse, touch, automation taps and
// drags) is queued with Submit and handled in the runtime's Pointer phase, in arrival order;
// ProcessPointer handles one input at once (tests).
// On a press, every enabled GraphicRaycaster is asked for the graphics under the pointer and
// the top-most one (canvas sorting order, then plane distance, then draw order) decides: the
// events go to it or to its nearest ancestor that handles them (see PointerEvents.h). So a
// button covered by a panel that catches rays gets nothing, while one under a disabled
// raycaster or a non-blocking CanvasGroup lets the press through to what lies below.
// While InputBlock is raised only raycasters marked `ignoresInputBlock` are asked, and a press
// made before it is cancelled at its next input. Text typed while an InputField is selected
// goes to it. One event system per runtime;
// Current() is the live one. Main thread only.

#include "platform/engine/Ref.h"
#include "platform/engine/Runtime.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/PointerEvents.h"

#include <glm/glm.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class GameObject;
class InputField;

enum class PointerPhase { Down, Move, Up, Cancel };

struct PointerInput {
    int pointerId = -1; // -1 the mouse; fingers and injected pointers use other ids
    PointerPhase phase = PointerPhase::Down;
    glm::vec2 position{0.0f}; // screen pixels
};

enum class EditKey { Backspace, Delete, Enter, Escape, Left, Right, Home, End };

class EventSystem {
public:
    // With `hookFrames` the queue is processed in every Pointer phase of `runtime`.
    explicit EventSystem(Runtime& runtime, bool hookFrames = true);
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;
    ~EventSystem();

    static EventSystem* Current();

    // Pixels a pressed pointer must move before a drag begins.
    float dragThreshold = 10;

    void Submit(const PointerInput& input) { queue_.push_back(input); }
    void SubmitText(std::string_view utf8);
    void SubmitKey(EditKey key);
    // Handles the queued input (the Pointer phase does this).
    void ProcessQueue();
    void ProcessPointer(const PointerInput& input);

    // Every graphic under `screen`, top-most first.
    void RaycastAll(glm::vec2 screen, std::vector<RaycastResult>& out);
    // The object of the top-most graphic under `screen`, or nullptr.
    GameObject* TopObjectAt(glm::vec2 screen);
    // True while `pointerId` is pressed on, or over, a UI graphic.
    bool IsPointerOverGameObject(int pointerId = -1);

    // Clicks delivered so far, and the object that took the last one (null once it is gone):
    // what the player last pressed, for automation checks.
    int clickCount() const { return clickCount_; }
    GameObject* lastClicked() const { return lastClicked_.Get(); }

    // The selected input field (text entry), or nullptr.
    InputField* selected() const;
    void SetSelected(InputField* field);

private:
    struct PointerState {
        int id = 0;
        bool pressed = false;
        bool pressedUnderBlock = false; // pressed while InputBlock was raised
        glm::vec2 position{0.0f};
        bool over = false;
        PointerEventData data;
    };
    PointerState& StateFor(int id);
    void Press(PointerState& s, glm::vec2 position);
    void Move(PointerState& s, glm::vec2 position);
    void Release(PointerState& s, glm::vec2 position, bool cancelled);

    Runtime* runtime_;
    int hook_ = 0;
    EventSystem* previous_ = nullptr;
    std::vector<PointerInput> queue_, processing_;
    std::vector<PointerState> pointers_;
    std::vector<RaycastResult> hits_;
    Ref<InputField> selected_;
    int clickCount_ = 0;
    Ref<GameObject> lastClicked_;
};

// The component of type Handler on `object` or its nearest ancestor that has one, with its
// object; {nullptr, nullptr} when none. Only enabled behaviours count.
template <class Handler>
Handler* FindHandler(GameObject* object, GameObject** owner = nullptr);

} // namespace Engine

#include "platform/engine/GameObject.h"

namespace Engine {

template <class Handler>
Handler* FindHandler(GameObject* object, GameObject** owner) {
    for (GameObject* go = object; go; go = go->parentObject()) {
        if (!go->activeInHierarchy()) continue;
        for (const auto& c : go->components()) {
            auto* b = dynamic_cast<Behaviour*>(c.get());
            if (b && !b->enabled()) continue;
            if (auto* h = dynamic_cast<Handler*>(c.get())) {
                if (owner) *owner = go;
                return h;
            }
        }
    }
    if (owner) *owner = nullptr;
    return nullptr;
}

} // namespace Engine
