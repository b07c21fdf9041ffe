#include "platform/window/WindowPlacement.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

// A laptop panel with a task bar at the bottom, and a portrait monitor to its left.
const DisplayArea kLaptop{{0, 0, 1920, 1080}, {0, 0, 1920, 1040}};
const DisplayArea kLeftPortrait{{-1200, -400, 1200, 1920}, {-1200, -400, 1200, 1920}};

TEST(WindowPlacement, FirstStartIsPortraitAtNinetyPercentOfTheUsableHeight) {
    const WindowRect r = WindowPlacement::Default({kLaptop, kLeftPortrait});
    EXPECT_EQ(r.h, 936); // 90 % of 1040, not of 1080
    EXPECT_EQ(r.w, 526); // 9:16
    EXPECT_EQ(r.x, (1920 - 526) / 2);
    EXPECT_EQ(r.y, (1040 - 936) / 2);
    // No display reported: a sensible window anyway.
    const WindowRect lone = WindowPlacement::Default({});
    EXPECT_GT(lone.w, 0);
    EXPECT_GT(lone.h, lone.w);
}

TEST(WindowPlacement, ARequestedSizeIsKeptOrShrunkToFit) {
    const struct {
        int w, h, ew, eh;
    } cases[] = {{540, 960, 540, 960}, {1080, 1920, 585, 1040}, {3840, 1000, 1920, 500}, {10, 10, 160, 160}};
    for (const auto& c : cases) {
        const WindowRect r = WindowPlacement::Default({kLaptop}, WindowRect{0, 0, c.w, c.h});
        EXPECT_EQ(r.w, c.ew) << c.w << "x" << c.h;
        EXPECT_EQ(r.h, c.eh) << c.w << "x" << c.h;
    }
}

TEST(WindowPlacement, ASavedWindowComesBackOnlyOntoADisplayThatIsStillThere) {
    const std::vector<DisplayArea> both = {kLaptop, kLeftPortrait};
    const std::vector<DisplayArea> laptopOnly = {kLaptop};
    const struct {
        WindowRect saved;
        const std::vector<DisplayArea>* displays;
        bool kept;
    } cases[] = {
        {{100, 50, 540, 960}, &laptopOnly, true},    {{-900, 0, 540, 960}, &both, true}, // on the portrait monitor
        {{-900, 0, 540, 960}, &laptopOnly, false},                                       // that monitor is unplugged
        {{1900, 100, 540, 960}, &laptopOnly, false}, // only 20 px of it left on screen
        {{1800, 100, 540, 960}, &laptopOnly, true},  // 120 px: still reachable
        {{100, 1030, 540, 960}, &laptopOnly, false}, // title bar under the task bar
        {{100, -500, 540, 960}, &laptopOnly, false}, // title bar above the screen
    };
    for (const auto& c : cases) {
        const WindowRect r = WindowPlacement::Restore(*c.displays, c.saved);
        if (c.kept) {
            EXPECT_EQ(r, c.saved) << c.saved.x << "," << c.saved.y;
        } else {
            EXPECT_TRUE(WindowPlacement::IsVisible(laptopOnly, r)) << c.saved.x << "," << c.saved.y;
            EXPECT_EQ(r.w, c.saved.w) << "the saved size is kept when it fits";
        }
    }
    // A nonsense saved size (a corrupted or hand-edited setting) gives the first-start window.
    EXPECT_EQ(WindowPlacement::Restore(laptopOnly, {0, 0, -5, 0}), WindowPlacement::Default(laptopOnly));
    EXPECT_EQ(WindowPlacement::Restore(laptopOnly, {0, 0, 100000, 100000}).h, 1040);
}

} // namespace
} // namespace Engine
