// DesktopWindow on a real (off-screen) SDL window: the rectangle and mode go to the settings
// store and come back onto a display that exists. SDL's dummy video driver provides the window
// and one display.

#include "platform/engine/AppHost.h"
#include "platform/engine/Log.h"
#include "platform/engine/Settings.h"
#include "platform/window/DesktopWindow.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <random>

namespace Engine {
namespace {

class DesktopWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        std::random_device rd;
        file_ = std::filesystem::temp_directory_path() / ("dino-window-" + std::to_string(rd()) + ".json");
        store_ = std::make_unique<SettingsStore>(file_);
        Settings::Bind(store_.get());
    }
    void TearDown() override {
        store_.reset();
        std::filesystem::remove(file_);
    }
    ConsoleMute mute_;
    std::filesystem::path file_;
    std::unique_ptr<SettingsStore> store_;
};

TEST_F(DesktopWindowTest, RemembersItsRectangleAndModeAndRestoresThemOntoADisplay) {
    {
        AppHost host(AppHostConfig{.headless = false});
        ASSERT_TRUE(host.ok()) << host.error();
        DesktopWindow window(host, {});
        EXPECT_EQ(DesktopWindow::Current(), &window);
        const std::vector<DisplayArea> displays = DesktopWindow::Displays();
        ASSERT_FALSE(displays.empty());
        const WindowRect expected = WindowPlacement::Default(displays);
        EXPECT_EQ(Settings::GetInt(DesktopWindow::kKeyW), expected.w);
        EXPECT_EQ(Settings::GetInt(DesktopWindow::kKeyH), expected.h);
        EXPECT_GT(expected.h, expected.w) << "portrait";
        EXPECT_EQ(Settings::GetInt(DesktopWindow::kKeyMode, -1), 0);
        window.SetMode(WindowMode::Borderless);
        EXPECT_EQ(Settings::GetInt(DesktopWindow::kKeyMode), 1);
        const int token = window.AddDragRegion();
        window.SetDragRegion(token, {0, 0, 100, 40});
        EXPECT_TRUE(window.IsDraggable(10, 10));
        EXPECT_FALSE(window.IsDraggable(10, 50));
        window.RemoveDragRegion(token);
        EXPECT_FALSE(window.IsDraggable(10, 10));
    }
    EXPECT_EQ(DesktopWindow::Current(), nullptr);

    // The display the window was on is gone, and the stored mode is out of range once: the
    // window comes back centred on the display there is, in the last valid mode.
    Settings::SetInt(DesktopWindow::kKeyX, -5000);
    {
        AppHost host(AppHostConfig{.headless = false});
        ASSERT_TRUE(host.ok());
        DesktopWindow window(host, {});
        EXPECT_EQ(window.mode(), WindowMode::Borderless);
        EXPECT_TRUE(WindowPlacement::IsVisible(DesktopWindow::Displays(), window.rect()));
        EXPECT_EQ(Settings::GetInt(DesktopWindow::kKeyX), window.rect().x);
    }
    Settings::SetInt(DesktopWindow::kKeyMode, 7);
    {
        AppHost host(AppHostConfig{.headless = false});
        DesktopWindow window(host, {});
        EXPECT_EQ(window.mode(), WindowMode::Windowed) << "a bad stored mode is the plain window";
    }
    // Options win over what was stored.
    {
        AppHost host(AppHostConfig{.headless = false});
        DesktopWindow window(host, {WindowRect{0, 0, 300, 500}, WindowMode::Borderless});
        EXPECT_EQ(window.rect().w, 300);
        EXPECT_EQ(window.rect().h, 500);
        EXPECT_EQ(window.mode(), WindowMode::Borderless);
    }
}

TEST_F(DesktopWindowTest, HeadlessHostsHaveNoDesktopWindow) {
    AppHost host(AppHostConfig{.headless = true});
    DesktopWindow window(host, {});
    EXPECT_EQ(DesktopWindow::Current(), nullptr);
    window.SetMode(WindowMode::Fullscreen); // nothing to do, nothing stored
    EXPECT_FALSE(Settings::HasKey(DesktopWindow::kKeyMode));
}

} // namespace
} // namespace Engine
