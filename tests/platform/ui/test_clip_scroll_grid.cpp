// Clipping to a rectangle (drawing and pointer), nested masks, drag-scrolled content clamped
// to its viewport with a glide after release, the grid layout, and rotated images (drawn and
// hit as rotated).

#include "UiTestSupport.h"

#include "platform/render/DrawList.h"
#include "platform/ui/GridLayout.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/ScrollRect.h"

#include <algorithm>
#include <vector>

using namespace Engine;

namespace {

// Builds small canvases through the shared fixture, runs frames and injected presses, then checks
// click counts, scroll offsets, cell positions and the contents of the draw list. Canvas positions
// run up from the centre while screen positions run down from the top left, so ScreenOf stands
// between a layout position and a press. Images are told apart in the draw list by opacity alone,
// so two images that a test wants to separate must not share an alpha. Layout changes are followed
// by a frame before the draw list is read, since the list holds what was last built.
class ClipScrollGrid : public UiTest::UiFixture {
protected:
    // The clips of the commands holding vertices of opacity `alpha` (which tells the test's
    // images apart; antialiasing fringes fade to 0).
    std::vector<ClipRect> ClipsOf(float alpha) const {
        std::vector<ClipRect> out;
        const DrawList& list = render->drawList();
        for (const DrawCommand& c : list.commands())
            for (uint32_t i = 0; i < c.indexCount; ++i) {
                // Commands refer to vertices through the index list, so the opacity has to be
                // looked up by index, not by position in the vertex array.
                const SDL_Vertex& v = list.vertices()[size_t(list.indices()[c.firstIndex + i])];
                // The tolerance absorbs rounding to whole colour steps: 0.5 gives 127.5, which no
                // integer matches. Tags 0.1 apart differ by 25.5 steps, so they cannot be
                // confused.
                if (std::abs(v.color.a - alpha * 255) < 1.5f) {
                    out.push_back(c.clip);
                    // One matching vertex is enough; a command adds its clip at most once.
                    break;
                }
            }
        return out;
    }
    static Image* Tagged(Image* image, float alpha) {
        image->color = Color(1, 1, 1, alpha);
        return image;
    }
    // A scroll content hanging from the top of `view`.
    static RectTransform* NewContent(GameObject* view, glm::vec2 size) {
        auto* go = GameObject::CreateWith<RectTransform>("Content", view->transform());
        auto* rt = static_cast<RectTransform*>(go->transform());
        // Anchor and pivot are both the middle of a top edge, so anchored position zero puts the
        // content's top on the view's top. With the anchors together, sizeDelta is the full size.
        rt->anchorMin = rt->anchorMax = {0.5f, 1};
        rt->pivot = {0.5f, 1};
        rt->sizeDelta = size;
        rt->SetAnchoredPosition({0, 0});
        return rt;
    }
    // Presses, moves in equal steps with a frame after each, then releases. The last move already
    // lands on `to`, so the release adds no movement of its own. Fewer steps over the same
    // distance make a faster drag, which is how the flick test gets its speed.
    void Drag(glm::vec2 from, glm::vec2 to, int steps) {
        input->InjectPointer(PointerPhase::Down, 3, from);
        Frames(1);
        for (int i = 1; i <= steps; ++i) {
            input->InjectPointer(PointerPhase::Move, 3, from + (to - from) * (float(i) / float(steps)));
            Frames(1);
        }
        input->InjectPointer(PointerPhase::Up, 3, to);
        Frames(1);
    }
};

TEST_F(ClipScrollGrid, AMaskClipsTheDrawingOfWhatLiesBelowIt) {
    Canvas* canvas = NewCanvas("C", 0);
    GameObject* view = NewRect("View", canvas->transform(), {0, 0}, {200, 200});
    view->AddComponent<RectMask>();
    // Three times as wide as the view, so its own rectangle could not pass for the expected clip.
    Tagged(NewPanel("Inside", view->transform(), {0, 0}, {600, 100}), 0.5f);
    GameObject* inner = NewRect("Inner", view->transform(), {50, 0}, {200, 60});
    inner->AddComponent<RectMask>();
    Tagged(NewPanel("Nested", inner->transform(), {0, 0}, {400, 400}), 0.6f);
    Tagged(NewPanel("Outside", canvas->transform(), {0, 300}, {100, 100}), 0.7f);
    Frames(1);

    const auto inside = ClipsOf(0.5f);
    // Without this the loop below would pass on an empty list.
    ASSERT_FALSE(inside.empty());
    for (const ClipRect& c : inside) {
        EXPECT_TRUE(c.on);
        // The view is centred on (540, 960) and 200 wide and high: 540 - 100 = 440 and 960 - 100 =
        // 860.
        EXPECT_EQ(c.rect.x, 440);
        EXPECT_EQ(c.rect.y, 860);
        EXPECT_EQ(c.rect.w, 200);
        EXPECT_EQ(c.rect.h, 200);
    }
    const auto nested = ClipsOf(0.6f);
    ASSERT_FALSE(nested.empty());
    // The inner mask spans x 490-690 and y 930-990 on screen; the outer one ends at x 640.
    EXPECT_EQ(nested.front().rect.x, 490);
    // Nested masks intersect: 640 - 490 = 150. Vertically the inner mask lies wholly within the
    // outer span of 860 to 1060, so its 60 stays whole.
    EXPECT_EQ(nested.front().rect.w, 150);
    EXPECT_EQ(nested.front().rect.y, 930);
    EXPECT_EQ(nested.front().rect.h, 60);
    const auto outside = ClipsOf(0.7f);
    ASSERT_FALSE(outside.empty());
    EXPECT_FALSE(outside.front().on);

    // A disabled mask clips nothing.
    view->GetComponent<RectMask>()->SetEnabled(false);
    inner->GetComponent<RectMask>()->SetEnabled(false);
    Frames(1);
    EXPECT_FALSE(ClipsOf(0.5f).front().on);
}

TEST_F(ClipScrollGrid, APressOutsideTheMaskMissesWhatItHides) {
    Canvas* canvas = NewCanvas("C", 0);
    GameObject* view = NewRect("View", canvas->transform(), {0, 0}, {400, 200});
    view->AddComponent<RectMask>();
    int shown = 0, hidden = 0, below = 0;
    // Created after the view, the button would lie on top of it and win the press even without a
    // mask. Moved to the front of the sibling order it lies beneath, so only the clipping can let
    // the press through.
    NewButton("Below", canvas->transform(), {0, 200}, &below)->transform()->SetAsFirstSibling();
    NewButton("Shown", view->transform(), {0, 0}, &shown);
    // Scrolled out of the view, over another button of the screen.
    NewButton("Hidden", view->transform(), {0, 200}, &hidden);
    Tap(ScreenOf({0, 0}));
    Tap(ScreenOf({0, 200}));
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(hidden, 0);
    EXPECT_EQ(below, 1) << "the press goes to what the clipped button covered";
}

TEST_F(ClipScrollGrid, DraggedContentStaysInsideItsViewport) {
    Canvas* canvas = NewCanvas("C", 0);
    GameObject* view = NewRect("View", canvas->transform(), {0, 0}, {400, 400});
    // The content has no graphic, so this almost invisible image is what the presses hit; the drag
    // then reaches the ScrollRect on the same object.
    view->AddComponent<Image>()->color = Color(0, 0, 0, 0.01f);
    view->AddComponent<RectMask>();
    auto* scroll = view->AddComponent<ScrollRect>();
    RectTransform* rt = NewContent(view, {400, 1000});
    scroll->content = rt;
    // Without a glide the offsets below depend on the drag distances alone.
    scroll->inertia = false;
    Frames(1);
    const float top = rt->localPosition().y; // 200: the content's top on the viewport's
    EXPECT_FLOAT_EQ(top, 200);
    // 1 stands for the top of the content and 0 for its bottom.
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);

    Drag(ScreenOf({0, 0}), ScreenOf({0, 300}), 6); // up by 300
    EXPECT_NEAR(rt->localPosition().y, top + 300, 0.5f);
    // 300 + 400 = 700, but the content can travel only 1000 - 400 = 600.
    Drag(ScreenOf({0, -200}), ScreenOf({0, 200}), 6); // 400 more, past the 600 of range
    EXPECT_NEAR(rt->localPosition().y, top + 600, 0.5f) << "clamped at the bottom";
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0);
    // Down by 280 from the bottom stop: 600 - 280 = 320.
    Drag(ScreenOf({0, 100}), ScreenOf({0, -180}), 6);
    EXPECT_NEAR(rt->localPosition().y, top + 320, 0.5f);
    // Up by 340 runs into the bottom stop again (660 becomes 600), the start for the sideways
    // drag, which brings the offset down to 260.
    Drag(ScreenOf({0, -150}), ScreenOf({0, 190}), 4);
    Drag(ScreenOf({0, 150}), ScreenOf({100, -190}), 4); // sideways too: the x axis is locked
    EXPECT_FLOAT_EQ(rt->localPosition().x, 0);
    // Another 340 down would give 260 - 340 = -80, so the top stop has to hold it at 0.
    Drag(ScreenOf({0, 150}), ScreenOf({0, -190}), 4);
    EXPECT_NEAR(rt->localPosition().y, top, 0.5f) << "clamped at the top";

    scroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_NEAR(rt->localPosition().y, top + 300, 0.01f);
    // Content shorter than the viewport: pinned to the top.
    rt->sizeDelta = {400, 100};
    // Called directly, with no frame in between. The content still sits 300 up from the previous
    // step, and with 100 of height in a viewport of 400 there is no range left to keep that
    // offset.
    scroll->Clamp();
    EXPECT_NEAR(rt->localPosition().y, 200, 0.01f);
}

TEST_F(ClipScrollGrid, AFlickGlidesOnAndStopsAtTheEdge) {
    Canvas* canvas = NewCanvas("C", 0);
    GameObject* view = NewRect("View", canvas->transform(), {0, 0}, {400, 400});
    view->AddComponent<Image>()->color = Color(0, 0, 0, 0.01f);
    auto* scroll = view->AddComponent<ScrollRect>();
    // A range of 3000 - 400 = 2600 leaves the glide room after the 300 dragged by hand.
    RectTransform* rt = NewContent(view, {400, 3000});
    scroll->content = rt;
    Frames(1);
    Drag(ScreenOf({0, -150}), ScreenOf({0, 150}), 2); // fast: 150 px a frame
    const float released = rt->localPosition().y;
    EXPECT_GT(scroll->velocity().y, 0);
    Frames(3);
    EXPECT_GT(rt->localPosition().y, released) << "glides on";
    Frames(100);
    EXPECT_FLOAT_EQ(scroll->velocity().y, 0) << "and comes to rest";
    const float rest = rt->localPosition().y;
    // Only an upper bound, because the glide may die out before it reaches the edge at 200 + 2600.
    EXPECT_LE(rest, 200 + 2600 + 0.01f);
    Frames(5);
    EXPECT_FLOAT_EQ(rt->localPosition().y, rest);
}

TEST_F(ClipScrollGrid, GridPlacesActiveChildrenRowByRow) {
    Canvas* canvas = NewCanvas("C", 0);
    GameObject* grid = NewRect("Grid", canvas->transform(), {0, 0}, {700, 10});
    auto* layout = grid->AddComponent<GridLayout>();
    layout->cellSize = {200, 100};
    layout->spacing = {20, 10};
    // The checks below read the second value as the bottom padding (5) and the fourth as the top
    // (15).
    layout->padding = {10, 5, 10, 15};
    layout->columns = 3;
    layout->fitHeight = true;
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 6; ++i)
        cells.push_back(static_cast<RectTransform*>(
            NewRect("Cell" + std::to_string(i), grid->transform(), {0, 0}, {1, 1})->transform()));
    cells[1]->gameObject()->SetActive(false); // takes no cell
    // A different pivot shows that cells are placed by their rectangle and not by their pivot
    // point.
    cells[2]->pivot = {0, 1};
    Frames(1);
    EXPECT_EQ(layout->Arrange(), 5);
    auto* gridRect = static_cast<RectTransform*>(grid->transform());
    // Five placed cells in three columns make two rows: 15 + 100 + 10 + 100 + 5 = 230, in place of
    // the initial height of 10.
    EXPECT_FLOAT_EQ(gridRect->rect().size().y, 15 + 100 + 10 + 100 + 5);
    const float left = -350, topY = gridRect->rect().max.y;
    // Cell0 (row 0, col 0), Cell2 (col 1, pivot top-left), Cell3 (col 2), Cell4 (row 1, col 0).
    EXPECT_EQ(cells[0]->localPosition(), glm::vec3(left + 10 + 100, topY - 15 - 50, 0));
    // A column step is 200 + 20 = 220. With the pivot in the top left corner no half cell is
    // added: -350 + 10 + 220 = -120.
    EXPECT_EQ(cells[2]->localPosition(), glm::vec3(left + 10 + 220, topY - 15, 0));
    EXPECT_EQ(cells[3]->localPosition(), glm::vec3(left + 10 + 440 + 100, topY - 15 - 50, 0));
    EXPECT_EQ(cells[4]->localPosition(), glm::vec3(left + 10 + 100, topY - 15 - 110 - 50, 0));
    EXPECT_EQ(cells[4]->sizeDelta, glm::vec2(200, 100));
}

TEST_F(ClipScrollGrid, RotatedImagesDrawAndHitRotated) {
    Canvas* canvas = NewCanvas("C", 0);
    int clicks = 0;
    Button* bar = NewButton("Bar", canvas->transform(), {0, 0}, &clicks);
    static_cast<RectTransform*>(bar->transform())->sizeDelta = {400, 60};
    bar->GetComponent<Image>()->color = Color(1, 1, 1, 0.4f);
    bar->transform()->SetLocalEulerAngles({0, 0, 90}); // standing upright
    Frames(1);
    // Turned by 90 degrees, the bar reaches 200 up and down but only 30 to each side. This point
    // is on it, while (150, 0) was on it only before the turn.
    Tap(ScreenOf({0, 150}));
    EXPECT_EQ(clicks, 1) << "along the turned bar";
    Tap(ScreenOf({150, 0}));
    EXPECT_EQ(clicks, 1) << "where it lay before turning";

    const DrawList& list = render->drawList();
    glm::vec2 mn(1e9f), mx(-1e9f);
    for (const DrawCommand& c : list.commands())
        for (uint32_t i = 0; i < c.indexCount; ++i) {
            const SDL_Vertex& v = list.vertices()[size_t(list.indices()[c.firstIndex + i])];
            // Skips the rest of the scene and the faded fringe vertices, so the box measures the
            // solid bar.
            if (std::abs(v.color.a - 0.4f * 255) > 1.5f) continue;
            mn = glm::min(mn, glm::vec2(v.position.x, v.position.y));
            mx = glm::max(mx, glm::vec2(v.position.x, v.position.y));
        }
    EXPECT_NEAR(mx.x - mn.x, 60, 2);
    EXPECT_NEAR(mx.y - mn.y, 400, 2);
}

} // namespace
