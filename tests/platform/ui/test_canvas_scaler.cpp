// The canvas scaler with the width-or-height match the layer controller picks for a screen
// shape (portrait: match height up to a ratio of 1.78, width beyond; landscape the other way
// round): at every shape from 4:3 to 9:21 the whole reference rectangle stays on screen, and
// one of its sides fills the screen exactly.

#include "UiTestSupport.h"

#include "platform/render/Screen.h"
#include "platform/ui/UiLayout.h"

using namespace Engine;

namespace {

// The layer controller's rule for its `canvasScale`.
float LayerControllerMatch(glm::vec2 screen) {
    if (screen.x >= screen.y) return screen.x / screen.y > 1.78f ? 1.0f : 0.0f;
    return screen.y / screen.x > 1.78f ? 0.0f : 1.0f;
}

class CanvasScaling : public UiTest::UiFixture {};

} // namespace

TEST_F(CanvasScaling, TheReferenceRectangleStaysWholeOnEveryScreenShape) {
    struct Case {
        glm::vec2 screen;
        glm::vec2 reference;
        float match;       // what the layer controller gives
        float scaleFactor; // pixels per reference pixel
        glm::vec2 canvas;  // canvas size in reference pixels
    };
    const Case cases[] = {
        {{1536, 2048}, {1080, 1920}, 1, 2048.0f / 1920, {1440, 1920}}, // 3:4 tablet
        {{1080, 1920}, {1080, 1920}, 1, 1, {1080, 1920}},              // 9:16, ratio 1.777 ≤ 1.78
        {{1080, 2340}, {1080, 1920}, 0, 1, {1080, 2340}},              // 9:19.5
        {{900, 2100}, {1080, 1920}, 0, 900.0f / 1080, {1080, 2520}},   // 9:21
        {{720, 1280}, {1080, 1920}, 1, 1280.0f / 1920, {1080, 1920}},  // 9:16 small
        {{2340, 1080}, {1920, 1080}, 1, 1, {2340, 1080}},              // landscape 2.17
        {{1920, 1080}, {1920, 1080}, 0, 1, {1920, 1080}},              // landscape 1.777
        {{2048, 1536}, {1920, 1080}, 0, 2048.0f / 1920, {1920, 1440}}, // landscape 4:3
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screen.x << "x" << c.screen.y);
        const float match = LayerControllerMatch(c.screen);
        EXPECT_EQ(match, c.match);

        Screen::SetSize(static_cast<int>(c.screen.x), static_cast<int>(c.screen.y));
        Canvas* canvas = NewCanvas("Canvas", 0);
        auto* scaler = canvas->gameObject()->AddComponent<CanvasScaler>();
        scaler->referenceResolution = c.reference;
        scaler->matchWidthOrHeight = match;
        UiLayout::Prepare(c.screen);

        EXPECT_NEAR(canvas->scaleFactor(), c.scaleFactor, 1e-4f);
        const glm::vec2 size = canvas->rectTransform()->rect().size();
        EXPECT_NEAR(size.x, c.canvas.x, 0.05f);
        EXPECT_NEAR(size.y, c.canvas.y, 0.05f);
        EXPECT_GE(size.x, c.reference.x - 0.05f);
        EXPECT_GE(size.y, c.reference.y - 0.05f);
        Destroy(canvas->gameObject());
        Frames(1);
    }
}

TEST_F(CanvasScaling, AHalfMatchSplitsTheDifferenceInLogSpace) {
    // Twice as wide and half as high as the reference: matching halfway keeps scale 1.
    EXPECT_FLOAT_EQ(CanvasScaler::ScaleFactorFor({2160, 960}, {1080, 1920}, 0.5f), 1.0f);
    EXPECT_FLOAT_EQ(CanvasScaler::ScaleFactorFor({2160, 960}, {1080, 1920}, 0.0f), 2.0f);
    EXPECT_FLOAT_EQ(CanvasScaler::ScaleFactorFor({2160, 960}, {1080, 1920}, 1.0f), 0.5f);
}

TEST_F(CanvasScaling, AnchoredChildrenFollowTheScreenShape) {
    // A top bar stretched across the top keeps its height and its distance from the top edge.
    Screen::SetSize(1080, 1920);
    Canvas* canvas = NewCanvas("Canvas", 0);
    canvas->gameObject()->AddComponent<CanvasScaler>()->matchWidthOrHeight = 0;
    auto* bar = static_cast<RectTransform*>(NewRect("Bar", canvas->transform(), {0, 0}, {0, 0})->transform());
    bar->anchorMin = {0, 1};
    bar->anchorMax = {1, 1};
    bar->pivot = {0.5f, 1};
    bar->sizeDelta = {-40, 120};
    bar->SetAnchoredPosition({0, -30});
    for (glm::vec2 screen : {glm::vec2(1080, 1920), glm::vec2(1080, 2340), glm::vec2(1536, 2048)}) {
        SCOPED_TRACE(screen.y);
        Screen::SetSize(static_cast<int>(screen.x), static_cast<int>(screen.y));
        UiLayout::Prepare(screen);
        const glm::vec2 canvasSize = canvas->rectTransform()->rect().size();
        EXPECT_NEAR(bar->rect().size().x, canvasSize.x - 40, 1e-3f);
        EXPECT_NEAR(bar->rect().size().y, 120, 1e-3f);
        EXPECT_NEAR(bar->localPosition().y, canvasSize.y / 2 - 30, 1e-3f); // pivot 30 below the top
        EXPECT_FLOAT_EQ(bar->anchoredPosition().y, -30);
    }
}
