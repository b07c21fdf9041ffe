// Pointer dispatch: who receives a press among overlapping canvases and graphics, and the
// event sequence of clicks and drags. Presses go through the input system's injection path,
// the one automation taps use.

#include "UiTestSupport.h"

#include "platform/ui/PointerEvents.h"

#include <functional>
#include <string>
#include <vector>

using namespace Engine;

namespace {

// Puts overlapping canvases, panels and buttons on the screen, injects presses and checks who was
// clicked and which events arrived in what order. In the first test a fixed pair of canvases is
// rebuilt for every case, and a callback adds the one thing that differs, so the click counts show
// that thing's effect. The later tests follow a single pointer through a click, a drag and a
// button's pressed look. Frames run between the injected steps, because the dispatch results are
// read after a frame.
class PointerDispatch : public UiTest::UiFixture {};

struct Stage {
    Canvas* lower;
    Canvas* upper;
};

} // namespace

TEST_F(PointerDispatch, TheTopMostReceiverGetsTheClick) {
    struct Case {
        const char* name;
        // Runs after both canvases and the lower button exist, so whatever it adds to the lower
        // canvas is a later sibling of that button.
        std::function<void(Stage&, Transform* upperContent)> arrange;
        int lowerClicks;
        int upperClicks;
    };
    // Lives outside the loop because a case's callback holds a reference to it; every round sets
    // it back to zero.
    int upper = 0;
    const Case cases[] = {
        {"nothing above: the button gets it", [](Stage&, Transform*) {}, 1, 0},
        {"covered by a panel on a higher canvas",
         [](Stage&, Transform* top) {
             NewPanel("Cover", top, {0, 0}, {400, 400});
         },
         0, 0},
        {"covered by a later sibling on its own canvas",
         [](Stage& s, Transform*) {
             NewPanel("Cover", s.lower->transform(), {0, 0}, {400, 400});
         },
         0, 0},
        {"a panel on a lower canvas does not cover it",
         [](Stage& s, Transform*) {
             // Below the lower canvas's 0, so the upper canvas falls behind although nothing else
             // about it changes.
             s.upper->sortingOrder = -5;
             NewPanel("Cover", s.upper->transform(), {0, 0}, {400, 400});
         },
         1, 0},
        {"the covering canvas's raycaster is disabled",
         [](Stage& s, Transform* top) {
             NewPanel("Cover", top, {0, 0}, {400, 400});
             s.upper->GetComponent<GraphicRaycaster>()->SetEnabled(false);
         },
         1, 0},
        {"the cover sits in a group that does not block raycasts",
         [](Stage&, Transform* top) {
             // The group goes on the content rectangle, the parent of the cover, so this also
             // shows that the setting reaches down to children.
             top->gameObject()->AddComponent<CanvasGroup>()->blocksRaycasts = false;
             NewPanel("Cover", top, {0, 0}, {400, 400});
         },
         1, 0},
        {"the cover is not a raycast target",
         [](Stage&, Transform* top) {
             NewPanel("Cover", top, {0, 0}, {400, 400})->raycastTarget = false;
         },
         1, 0},
        {"sorting order decides between two buttons, whatever the creation order",
         [&upper](Stage&, Transform* top) {
             NewButton("Upper", top, {0, 0}, &upper);
         },
         0, 1},
        {"a group that is not interactable keeps the rays but not the click",
         [](Stage& s, Transform*) { s.lower->gameObject()->AddComponent<CanvasGroup>()->interactable = false; }, 0, 0},
        {"a cover beside the button does not take its press",
         [](Stage&, Transform* top) {
             // Covers x from 200 to 400, well to the side of the press at x 10.
             NewPanel("Cover", top, {300, 0}, {200, 200});
         },
         1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        upper = 0;
        int lower = 0;
        // The upper canvas exists first, so creation order never explains the outcome.
        Stage s{nullptr, NewCanvas("Upper", 10)};
        // Fills the screen but carries no graphic, so by itself it takes no press; the first case
        // depends on that.
        Transform* upperContent = NewRect("Content", s.upper->transform(), {0, 0}, {1080, 1920})->transform();
        s.lower = NewCanvas("Lower", 0);
        NewButton("Button", s.lower->transform(), {0, 0}, &lower);
        c.arrange(s, upperContent);
        Frames(1);
        Tap(ScreenOf({10, -10}));
        EXPECT_EQ(lower, c.lowerClicks);
        EXPECT_EQ(upper, c.upperClicks);
        // The frame after the two Destroy calls clears the stage, so that no button or cover of
        // this case meets the next tap.
        Destroy(s.lower->gameObject());
        Destroy(s.upper->gameObject());
        Frames(1);
    }
}

namespace {

// Records the pointer events it receives, in order.
class Recorder : public Behaviour,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IInitializePotentialDragHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler {
public:
    // Compared as a whole list, so a missing, extra or misplaced event fails the test.
    std::vector<std::string> events;
    void OnPointerDown(PointerEventData&) override { events.push_back("down"); }
    void OnPointerUp(PointerEventData&) override { events.push_back("up"); }
    void OnPointerClick(PointerEventData&) override { events.push_back("click"); }
    void OnInitializePotentialDrag(PointerEventData&) override { events.push_back("init"); }
    void OnBeginDrag(PointerEventData&) override { events.push_back("begin"); }
    void OnDrag(PointerEventData&) override { events.push_back("drag"); }
    void OnEndDrag(PointerEventData&) override { events.push_back("end"); }
};

} // namespace

TEST_F(PointerDispatch, ClicksAndDragsDeliverTheirSequences) {
    Canvas* canvas = NewCanvas("Canvas", 0);
    GameObject* pad = NewRect("Pad", canvas->transform(), {0, 0}, {1080, 1920});
    pad->AddComponent<Image>();
    // The handler sits on the parent of the graphic hit: events bubble up to it.
    GameObject* child = NewRect("Child", pad->transform(), {0, 0}, {100, 100});
    // The child needs a graphic of its own to be the one hit; it has no handlers, which makes the
    // events climb to the pad.
    child->AddComponent<Image>();
    auto* rec = pad->AddComponent<Recorder>();
    Frames(1);

    Tap(ScreenOf({0, 0}));
    // The drag is announced right after the press, before any movement, and the click comes after
    // the release.
    EXPECT_EQ(rec->events, (std::vector<std::string>{"down", "init", "up", "click"}));

    rec->events.clear();
    const glm::vec2 from = ScreenOf({0, 0});
    input->InjectPointer(PointerPhase::Down, 3, from);
    Frames(1);
    // Four pixels leave no trace in the expected list; the drag begins only with the next move.
    input->InjectPointer(PointerPhase::Move, 3, from + glm::vec2(4, 0)); // under the drag threshold
    Frames(1);
    input->InjectPointer(PointerPhase::Move, 3, from + glm::vec2(60, 0));
    Frames(1);
    // The move and the release share a frame, and neither may be lost: this move gives the second
    // "drag", then come "up" and "end".
    input->InjectPointer(PointerPhase::Move, 3, from + glm::vec2(120, 0));
    input->InjectPointer(PointerPhase::Up, 3, from + glm::vec2(120, 0));
    Frames(1);
    // No "click" after a drag, although the release is still over the pad.
    EXPECT_EQ(rec->events, (std::vector<std::string>{"down", "init", "begin", "drag", "drag", "up", "end"}));
}

TEST_F(PointerDispatch, APressedButtonFaceSinksAndComesBack) {
    Canvas* canvas = NewCanvas("Canvas", 0);
    int clicks = 0;
    Button* button = NewButton("Button", canvas->transform(), {0, 0}, &clicks);
    auto* face = static_cast<RectTransform*>(NewRect("Face", button->transform(), {0, 5}, {200, 90})->transform());
    button->pressedMove = face;
    // Added to the face's own position while pressed: 5 - 8 = -3.
    button->pressedOffset = {0, -8};
    Frames(1);
    input->InjectPointer(PointerPhase::Down, 1, ScreenOf({0, 0}));
    Frames(1);
    EXPECT_FLOAT_EQ(face->anchoredPosition().y, -3);
    input->InjectPointer(PointerPhase::Up, 1, ScreenOf({0, 0}));
    Frames(1);
    // Back at its starting 5, so repeated presses do not make the face drift.
    EXPECT_FLOAT_EQ(face->anchoredPosition().y, 5);
    EXPECT_EQ(clicks, 1);
}
