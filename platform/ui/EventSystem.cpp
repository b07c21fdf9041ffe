/*
 * Turns queued pointer input into calls on UI handlers. ProcessQueue drains one batch; each input
 * refreshes the layout, then goes to Press, Move or Release, which share one PointerState per
 * pointer id. Press picks the objects that later calls go to, Move turns distance into a drag, and
 * Release sends up, click and end drag, in that order. Handlers work on a copy of the event data,
 * because they may add pointers and so move the states. Text and keys go straight to the selected
 * InputField.
 */
#include "platform/ui/EventSystem.h"

#include "platform/engine/InputBlock.h"
#include "platform/engine/Log.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/InputField.h"
#include "platform/ui/UiLayout.h"
#include "platform/render/Screen.h"

#include <algorithm>

namespace Engine {
namespace {

EventSystem* g_current = nullptr;

// Calls f on every enabled component of exactly `object` that implements H. Handlers may
// change the object's components, so the list is re-read at every step.
template <class H, class F>
void SendTo(GameObject* object, F&& f) {
    if (!object || !object->activeInHierarchy()) return;
    Ref<GameObject> guard(object);
    for (size_t i = 0; guard && i < object->components().size(); ++i) {
        Component* c = object->components()[i].get();
        auto* b = dynamic_cast<Behaviour*>(c);
        // Components that are not Behaviours have no enabled flag and are not filtered here.
        if (b && !b->enabled()) continue;
        if (auto* h = dynamic_cast<H*>(c)) {
            try {
                f(*h);
            } catch (const std::exception& e) {
                Log::Error(std::string("Pointer handler on '") + object->name() + "' failed: " + e.what());
            } catch (...) {
                Log::Error("Pointer handler on '" + object->name() + "' failed with an unknown exception");
            }
        }
    }
}

} // namespace

EventSystem::EventSystem(Runtime& runtime, bool hookFrames) : runtime_(&runtime), previous_(g_current) {
    g_current = this;
    if (hookFrames) hook_ = runtime.AddPhaseHook(FramePhase::Pointer, [this] { ProcessQueue(); });
}

EventSystem::~EventSystem() {
    if (hook_) runtime_->RemovePhaseHook(hook_);
    // If a newer system has taken over, it stays current.
    if (g_current == this) g_current = previous_;
}

EventSystem* EventSystem::Current() { return g_current; }

InputField* EventSystem::selected() const { return selected_.Get(); }

void EventSystem::SetSelected(InputField* field) {
    InputField* old = selected_.Get();
    if (old == field) return;
    // Stored before the callbacks, so a callback that reads selected() already sees the new field.
    selected_ = field;
    if (old) old->OnDeselect();
    if (field) field->OnSelect();
}

void EventSystem::SubmitText(std::string_view utf8) {
    if (InputField* f = selected()) f->InsertText(utf8);
}

void EventSystem::SubmitKey(EditKey key) {
    if (InputField* f = selected()) f->HandleKey(key);
}

void EventSystem::RaycastAll(glm::vec2 screen, std::vector<RaycastResult>& out) {
    out.clear();
    const bool blocked = InputBlock::IsBlocked();
    for (Canvas* canvas : Canvas::allCanvases()) {
        if (!canvas->isActiveAndEnabled()) continue;
        const auto* r = canvas->GetComponent<GraphicRaycaster>();
        // While input is blocked, just the raycasters marked ignoresInputBlock can be hit. A
        // canvas without a raycaster takes no pointer input.
        if (r && (!blocked || r->ignoresInputBlock)) r->Raycast(screen, out);
    }
    std::sort(out.begin(), out.end(), [](const RaycastResult& a, const RaycastResult& b) { return a.IsAbove(b); });
}

GameObject* EventSystem::TopObjectAt(glm::vec2 screen) {
    RaycastAll(screen, hits_);
    return hits_.empty() ? nullptr : hits_.front().graphic->gameObject();
}

bool EventSystem::IsPointerOverGameObject(int pointerId) {
    for (const PointerState& s : pointers_)
        if (s.id == pointerId) return s.over || s.data.pointerPress.Get() != nullptr;
    return false;
}

EventSystem::PointerState& EventSystem::StateFor(int id) {
    for (PointerState& s : pointers_)
        if (s.id == id) return s;
    // May move the stored states, so a reference from an earlier call must not be used after a new
    // id is added.
    pointers_.push_back(PointerState{});
    pointers_.back().id = id;
    return pointers_.back();
}

void EventSystem::ProcessQueue() {
    // Handlers may queue more input (automation); that waits for the next frame.
    processing_.swap(queue_);
    for (const PointerInput& input : processing_) ProcessPointer(input);
    processing_.clear();
}

void EventSystem::ProcessPointer(const PointerInput& input) {
    // Rays need this frame's layout: Update may have moved or resized things since drawing.
    UiLayout::Prepare(Screen::size());
    // A press the game held when a cover raised the input block ends as cancelled: its
    // handlers must not keep dragging, or click, under the cover.
    if (PointerState& held = StateFor(input.pointerId);
        held.pressed && !held.pressedUnderBlock && InputBlock::IsBlocked())
        Release(held, held.position, true);
    PointerState& s = StateFor(input.pointerId); // handlers may have re-allocated the states
    // After such a cancel the input still runs: a Move just refreshes `over`, and an Up finds
    // nothing pressed and returns.
    switch (input.phase) {
        case PointerPhase::Down:
            if (s.pressed) Release(s, s.position, true); // a lost release: finish the old press first
            Press(s, input.position);
            break;
        case PointerPhase::Move: Move(s, input.position); break;
        case PointerPhase::Up: Release(s, input.position, false); break;
        case PointerPhase::Cancel: Release(s, input.position, true); break;
    }
}

void EventSystem::Press(PointerState& s, glm::vec2 position) {
    const int id = s.id;
    s.pressed = true;
    s.pressedUnderBlock = InputBlock::IsBlocked();
    s.position = position;
    PointerEventData& d = s.data;
    d = PointerEventData{};
    d.pointerId = id;
    d.position = d.pressPosition = position;
    d.eligibleForClick = true;
    GameObject* hit = TopObjectAt(position);
    s.over = hit != nullptr;
    d.pointerCurrentRaycast = hit;

    // A press that finds no InputField passes null, which deselects the old one.
    SetSelected(FindHandler<InputField>(hit));

    GameObject* pressOwner = nullptr;
    FindHandler<IPointerDownHandler>(hit, &pressOwner);
    GameObject* clickOwner = nullptr;
    FindHandler<IPointerClickHandler>(hit, &clickOwner);
    GameObject* dragOwner = nullptr;
    FindHandler<IDragHandler>(hit, &dragOwner);
    // Release clicks only if pointerPress is also the click owner under the pointer. The fallback
    // lets an object with a click handler but no down handler be clicked.
    d.pointerPress = pressOwner ? pressOwner : clickOwner;
    d.pointerDrag = dragOwner;
    Ref<GameObject> dragRef(dragOwner);
    // Handlers may add pointers (re-allocating pointers_): reach the state by id afterwards.
    PointerEventData copy = d;
    SendTo<IPointerDownHandler>(pressOwner, [&](IPointerDownHandler& h) { h.OnPointerDown(copy); });
    SendTo<IInitializePotentialDragHandler>(
        dragRef.Get(), [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(copy); });
    // Of what the handlers changed in the copy, only the click eligibility is kept.
    StateFor(id).data.eligibleForClick = copy.eligibleForClick;
}

void EventSystem::Move(PointerState& s, glm::vec2 position) {
    const int id = s.id;
    PointerEventData& d = s.data;
    d.delta = position - s.position;
    d.position = position;
    s.position = position;
    if (!s.pressed) {
        s.over = TopObjectAt(position) != nullptr;
        return;
    }
    GameObject* drag = d.pointerDrag.Get();
    // Without a drag handler the press stays eligible however far it moves, so returning to the
    // same object still clicks.
    if (!drag) return;
    PointerEventData copy = d;
    // Measured from the press, not the last position, so slow moves add up: with a threshold of
    // 10, steps of 4 pixels along a line start the drag at the third.
    if (!copy.dragging && glm::distance(copy.pressPosition, position) >= dragThreshold) {
        copy.dragging = true;
        copy.eligibleForClick = false;
        SendTo<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(copy); });
    }
    // The move that starts a drag also delivers the first OnDrag, whose delta covers just that
    // last step.
    if (copy.dragging) SendTo<IDragHandler>(copy.pointerDrag.Get(), [&](IDragHandler& h) { h.OnDrag(copy); });
    PointerState& after = StateFor(id);
    after.data.dragging = copy.dragging;
    // Eligibility can be lost here but not regained during the same press.
    after.data.eligibleForClick = after.data.eligibleForClick && copy.eligibleForClick;
}

void EventSystem::Release(PointerState& s, glm::vec2 position, bool cancelled) {
    const int id = s.id;
    if (!s.pressed) return;
    // Catches up to the final position first; this may itself start a drag and so rule out the
    // click.
    if (position != s.position) Move(s, position);
    PointerState& st = StateFor(id);
    PointerEventData copy = st.data;
    // The stored press is cleared before any handler runs, so IsPointerOverGameObject no longer
    // reports it. The handlers get the old press through `copy`.
    st.pressed = false;
    st.data = PointerEventData{};
    st.data.pointerId = id;
    // A cancelled press has no hit and cannot click, but up and end drag are still sent so
    // handlers can finish what they began.
    GameObject* hit = cancelled ? nullptr : TopObjectAt(position);
    StateFor(id).over = hit != nullptr;
    copy.pointerCurrentRaycast = hit;

    GameObject* press = copy.pointerPress.Get();
    SendTo<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(copy); });
    GameObject* clickOwner = nullptr;
    FindHandler<IPointerClickHandler>(hit, &clickOwner);
    // Read again, since OnPointerUp may have destroyed the object.
    press = copy.pointerPress.Get();
    if (!cancelled && press && press == clickOwner && copy.eligibleForClick) {
        ++clickCount_;
        lastClicked_ = press;
        SendTo<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(copy); });
    }
    if (copy.dragging) SendTo<IEndDragHandler>(copy.pointerDrag.Get(), [&](IEndDragHandler& h) { h.OnEndDrag(copy); });
}

} // namespace Engine
