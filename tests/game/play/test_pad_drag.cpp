// The touch pad: the grab keeps the offset from the finger, the border clamps and slides the
// grab point, a drag outside play does nothing, and releases, extra fingers and the hint.

#include "PadFixture.h"

#include <vector>

using namespace PadTest;

namespace {
using Pad = PadFixture;
} // namespace

TEST_F(Pad, DragMovesTheDinosaurInParallelWithTheFingerWithoutJumpingToIt) {
    struct Case {
        const char* name;
        glm::vec3 dino;
        glm::vec2 press, move; // ground x, z of the finger; move is the finger's offset
    };
    const std::vector<Case> cases = {
        {"press on the dinosaur", {1, 0, 1}, {1, 1}, {2, -1}},
        {"press far from it", {-2, 0, 3}, {4, -4}, {-1.5f, 0.5f}},
        {"straight up", {0, 0, 0}, {3, 3}, {0, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        dino->transform()->SetPosition(c.dino);
        const glm::vec2 from = Px(c.press.x, c.press.y), to = Px(c.press.x + c.move.x, c.press.y + c.move.y);
        Press(from);
        ASSERT_TRUE(pad->IsMoving());
        ExpectNearCoarse(pad->padding, c.dino - glm::vec3(c.press.x, 0, c.press.y));
        ExpectNearCoarse(DinoPos(), c.dino); // the press alone moves nothing
        DragTo(from, to);
        ExpectNearCoarse(DinoPos(), c.dino + glm::vec3(c.move.x, 0, c.move.y));
        Release(to);
    }
}

TEST_F(Pad, TheBorderStopsTheDinosaurAndMovingBackMovesItAtOnce) {
    struct Case {
        const char* name;
        glm::vec2 push;     // finger offset that crosses a border
        glm::vec2 back;     // then this offset back
        glm::vec3 atBorder; // where the push stops it
    };
    pad->SetBorder({-3, 3}, {-2, 4});
    const std::vector<Case> cases = {
        {"right", {5, 0}, {-1, 0}, {3, 0, 0}},   {"left", {-5, 0}, {1, 0}, {-3, 0, 0}},
        {"top", {0, 5}, {0, -1}, {0, 0, 4}},     {"bottom", {0, -5}, {0, 1}, {0, 0, -2}},
        {"corner", {5, 5}, {-1, -1}, {3, 0, 4}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        dino->transform()->SetPosition({0, 0, 0});
        const glm::vec2 start = Px(0.5f, 0.5f);
        const glm::vec2 pushed = Px(0.5f + c.push.x, 0.5f + c.push.y);
        const glm::vec2 back = Px(0.5f + c.push.x + c.back.x, 0.5f + c.push.y + c.back.y);
        Press(start);
        DragTo(start, pushed);
        ExpectNearCoarse(DinoPos(), c.atBorder);
        DragTo(pushed, back, 0, 2);
        ExpectNearCoarse(DinoPos(), c.atBorder + glm::vec3(c.back.x, 0, c.back.y));
        Release(back);
    }
}

TEST_F(Pad, OutsidePlayThePressGrabsButADragMovesNothing) {
    Dino::GamePlayController::isPlaying = false;
    dino->transform()->SetPosition({1, 0, 1});
    Press(Px(2, 2));
    EXPECT_TRUE(pad->IsMoving());
    EXPECT_EQ(dino->curAnim, "Move");
    ExpectNearCoarse(pad->padding, {-1, 0, -1});
    DragTo(Px(2, 2), Px(4, -1));
    ExpectNearCoarse(DinoPos(), {1, 0, 1});
    // The game starting under the finger: the same hold now moves it, keeping the old padding.
    Dino::GamePlayController::isPlaying = true;
    DragTo(Px(4, -1), Px(4, 0), 0, 2);
    ExpectNearCoarse(DinoPos(), {3, 0, -1});
}

TEST_F(Pad, AFingerOffTheGroundCountsAsTheOriginPlusPadding) {
    dino->transform()->SetPosition({2, 0, 1});
    const glm::vec2 off = Px(1, 8); // the ground ends at z = 6
    Press(off);
    ASSERT_TRUE(pad->IsMoving());
    ExpectNearCoarse(pad->padding, {2, 0, 1});
    EXPECT_EQ(pad->GetPosInMap(), glm::vec3(0.0f));
    DragTo(off, Px(-3, 9));
    ExpectNearCoarse(DinoPos(), {2, 0, 1});
    DragTo(Px(-3, 9), Px(1, 1));
    ExpectNearCoarse(DinoPos(), {3, 0, 2});
}

TEST_F(Pad, ReleaseIdlesAndForgetsTheGrab) {
    dino->transform()->SetPosition({0, 0, 0});
    Press(Px(1, 0));
    EXPECT_EQ(dino->curAnim, "Move");
    Release(Px(1, 0));
    EXPECT_FALSE(pad->IsMoving());
    EXPECT_EQ(dino->curAnim, "Idle");
    EXPECT_EQ(pad->padding, glm::vec3(0.0f));
    // Deactivating the pad mid-hold lets go the same way.
    Press(Px(1, 0));
    pad->gameObject()->SetActive(false);
    EXPECT_FALSE(pad->IsMoving());
    EXPECT_EQ(dino->curAnim, "Idle");
}

TEST_F(Pad, TheNewestFingerHoldsTheDinosaur) {
    dino->transform()->SetPosition({0, 0, 0});
    Press(Px(1, 1), 0);
    Press(Px(-2, -2), 1);
    ExpectNearCoarse(pad->padding, {2, 0, 2});
    DragTo(Px(1, 1), Px(4, 4), 0); // the first finger no longer steers
    ExpectNearCoarse(DinoPos(), {0, 0, 0});
    DragTo(Px(-2, -2), Px(-1, -2), 1);
    ExpectNearCoarse(DinoPos(), {1, 0, 0});
    Release(Px(4, 4), 0); // nor does its release end the second finger's hold
    EXPECT_TRUE(pad->IsMoving());
    Release(Px(-1, -2), 1);
    EXPECT_FALSE(pad->IsMoving());
}

TEST_F(Pad, TheHintShowsWhenThePadIsEnabledAndHidesAtThePress) {
    EXPECT_TRUE(hint->activeSelf());
    Press(Px(0, 0));
    EXPECT_FALSE(hint->activeSelf());
    Release(Px(0, 0));
    pad->gameObject()->SetActive(false);
    pad->gameObject()->SetActive(true);
    EXPECT_TRUE(hint->activeSelf());
    pad->ShowHideUI();
    EXPECT_FALSE(hint->activeSelf());
}
