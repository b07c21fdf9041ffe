/*
 * Drives the splash screen and the two scene managers frame by frame. A splash is either put
 * together by hand or loaded as the "Splash" scene. Creating it raises SplashFlag, which SDK
 * start-up needs when the scene has loaded, before the splash's own first step; three seconds
 * later the splash asks the scene manager for the next scene. The managers keep the current and
 * the previous scene name, and most checks here read those two names or the flag.
 */
#include "sdk/SdkFixture.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Settings.h"
#include "platform/engine/Time.h"
#include "platform/render/RenderTypes.h"
#include "platform/ui/UiTypes.h"
#include "sdk/KelvoSdk.h"
#include "sdk/SceneManager.h"
#include "sdk/SplashFlag.h"
#include "sdk/SplashScene.h"
#include "sdk/common/SceneManager.h"

#include <gtest/gtest.h>

namespace {

using namespace Kelvo;

class SplashTest : public SdkTest::SdkFixture {
protected:
    void SetUp() override {
        Engine::RegisterRenderTypes();
        Engine::RegisterUiTypes();
        RegisterSdkTypes();
        SdkFixture::SetUp();
    }
    // A splash built in place: logo and background images and the two arrays.
    SplashScene* MakeSplash(size_t logos, size_t colours) {
        auto* logo = Engine::GameObject::Create("Logo")->AddComponent<Engine::Image>();
        auto* background = Engine::GameObject::Create("Background")->AddComponent<Engine::Image>();
        // Black has a red part of 0, so a test can tell an untouched background from the colours
        // below, whose red is 0.1, 0.2 and 0.3.
        background->color = Engine::Color(0, 0, 0, 1);
        auto* splash = Engine::GameObject::Create("SplashScene")->AddComponent<SplashScene>();
        splash->imgLogo = logo;
        splash->imgBackground = background;
        const char* paths[] = {"UI/Splash/Logo1", "UI/Splash/Logo2", "UI/Splash/Logo3"};
        for (size_t i = 0; i < logos; ++i) splash->spriteLogos.emplace_back(paths[i]);
        for (size_t i = 0; i < colours; ++i) splash->colorBackgrounds.push_back(Engine::Color(0.1f * (i + 1), 0, 0, 1));
        return splash;
    }
};

// The build type counts from 1, so type 2 takes the elements at index 1, and types 0 and 4 match
// nothing in arrays of three. Logo and colour are checked against their own arrays: type 3 with
// two logos and three colours changes the colour and leaves the logo.
TEST_F(SplashTest, BuildTypePicksLogoAndColour) {
    struct Case {
        int type;
        size_t logos, colours;
        const char* logo; // expected sprite path; "" = untouched
        float red;        // expected background red; 0 = untouched
    } cases[] = {
        {1, 3, 3, "UI/Splash/Logo1", 0.1f},
        {2, 3, 3, "UI/Splash/Logo2", 0.2f},
        {3, 3, 3, "UI/Splash/Logo3", 0.3f},
        {0, 3, 3, "", 0},
        {4, 3, 3, "", 0},
        {2, 1, 1, "", 0},
        {3, 2, 3, "", 0.3f},
        {2, 3, 0, "UI/Splash/Logo2", 0},
        {1, 0, 0, "", 0},
    };
    for (const Case& c : cases) {
        SplashScene* splash = MakeSplash(c.logos, c.colours);
        splash->buildType = static_cast<BuildType>(c.type);
        splash->ApplyBuildType();
        EXPECT_EQ(splash->imgLogo->sprite.path, c.logo) << "type " << c.type << ", " << c.logos << " logos";
        EXPECT_FLOAT_EQ(splash->imgBackground->color.r, c.red) << "type " << c.type << ", " << c.colours << " colours";
        Engine::Destroy(splash->gameObject());
        Frames(1);
    }
}

TEST_F(SplashTest, CreationRaisesTheFlagAndTheNextSceneIsAskedForOnceAfterThreeSeconds) {
    auto* manager = Engine::GameObject::Create("SceneManager")->AddComponent<SceneManager>();
    EXPECT_FALSE(SplashFlag::IsRaised());
    SplashScene* splash = MakeSplash(3, 3);
    EXPECT_TRUE(SplashFlag::IsRaised());
    EXPECT_TRUE(SplashScene::isInitialized);
    splash->nextScene = "NoSuchScene";
    double askedAt = -1;
    int asks = 0;
    // Starts from the manager's initial name, so that only a later change counts as a request.
    std::string last = manager->currentScene;
    // Sixty frames are 6 s, twice the delay, which leaves time for a second request to show up if
    // the splash asked more than once.
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        if (manager->currentScene != last) {
            ++asks;
            last = manager->currentScene;
            askedAt = Engine::Time::time();
        }
    }
    EXPECT_EQ(asks, 1);
    // The splash starts with the first frame, so the request is due about 3.1 s; one frame of
    // tolerance on either side allows 3.0 to 3.2 s.
    EXPECT_NEAR(askedAt, 3.0 + EngineFixture::kDt, EngineFixture::kDt + 1e-6) << "the first frame is at 0.1 s";
    EXPECT_EQ(manager->oldScene, "Splash");
    EXPECT_FALSE(manager->isChangeScene) << "a failed load ends the change too";
}

// ChangeScene() moves the current name to oldScene, and BackScene() swaps the two. With equal
// names there is nothing to go back to, so the splash is taken instead. ReloadScene() leaves both
// names as they were.
TEST_F(SplashTest, BackSceneRules) {
    auto* manager = SceneManager::INSTANCE();
    ASSERT_TRUE(manager);
    manager->ChangeScene("Game");
    EXPECT_TRUE(manager->isChangeScene);
    EXPECT_EQ(manager->oldScene, "Splash");
    EXPECT_EQ(manager->currentScene, "Game");
    manager->BackScene();
    EXPECT_EQ(manager->currentScene, "Splash");
    EXPECT_EQ(manager->oldScene, "Game");

    manager->oldScene = manager->currentScene = "Game";
    manager->BackScene();
    EXPECT_EQ(manager->currentScene, "Splash") << "equal names go back to the splash";
    manager->ReloadScene();
    EXPECT_EQ(manager->currentScene, "Splash");
    EXPECT_EQ(manager->oldScene, "Game");
}

TEST_F(SplashTest, TheCommonManagerSurvivesSceneLoadsWithTheSameRules) {
    auto* manager = KelvoCommon::SceneManager::Instance();
    ASSERT_TRUE(manager);
    // Living in the persistent scene is what keeps this manager, and the names it remembers, alive
    // while other scenes come and go.
    EXPECT_EQ(manager->gameObject()->scene(), Engine::SceneManager::PersistentScene());
    manager->ChangeScene("Game");
    manager->BackScene();
    EXPECT_EQ(manager->currentScene, "Splash");
    EXPECT_EQ(KelvoCommon::SceneManager::Instance(), manager);
}

TEST_F(SplashTest, TheShippedSplashRaisesTheFlagBeforeRuntimeInitWhichRunsBeforeItsStart) {
    InstallSdk({.configOverrides = {{"logBaseUrl", "http://127.0.0.1:9/log"}}, .remoteOverrides = {}});
    // Each flag starts at the opposite of what is expected, so the test fails if the listener
    // never runs.
    bool flagAtLoad = false, startedAtLoad = true, sdkAtLoad = false;
    // Added after InstallSdk(), so this listener runs behind the one that calls RuntimeInit(). It
    // sees the moment when the scene is loaded but the splash has not yet had its first step.
    Engine::SceneManager::AddSceneLoadedListener([&](Engine::Scene&) {
        flagAtLoad = SplashFlag::IsRaised();
        sdkAtLoad = KelvoSdk::timeFirstOpen != 0; // RuntimeInit's listener ran first
        const auto* splash = Engine::FindObjectOfType<SplashScene>();
        // A missing splash counts as started, so the check fails and does not pass by accident.
        startedAtLoad = !splash || splash->_initComplete;
    });
    Engine::SceneManager::LoadSceneAsync("Splash");
    Frames(3);
    EXPECT_TRUE(flagAtLoad);
    EXPECT_TRUE(sdkAtLoad);
    EXPECT_FALSE(startedAtLoad);
    EXPECT_TRUE(KelvoSdk::isInitialized);
    const auto* splash = Engine::FindObjectOfType<SplashScene>();
    ASSERT_TRUE(splash);
    EXPECT_TRUE(splash->_initComplete);
    EXPECT_EQ(splash->imgLogo->sprite.path, "UI/Splash/Logo1");
}

} // namespace
