/*
 * Steps the loading screen's progress bar frame by frame and checks when it starts to fill, how
 * long it takes and when it asks for the next scene. The fill waits for both the save record in
 * DatabaseController::_user and a started ZuGameConfig, and its length depends on what the two
 * hold. That state is static and outlives a SceneStart, so the table loop replaces or resets it
 * for each row. The scene lookup and the tutorial reset are static functions and are checked
 * without a SceneStart object.
 */
#include "support/EngineFixture.h"

#include "framework/app/FrameworkAppTypes.h"
#include "framework/app/ZuGameConfig.h"
#include "game/data/DatabaseController.h"
#include "game/play/SceneStart.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Settings.h"
#include "platform/ui/Image.h"
#include "sdk/KelvoAdsSdk.h"

#include <gtest/gtest.h>

namespace Dino {
namespace {

class SceneStartTest : public EngineTest::EngineFixture {
protected:
    SceneStart* MakeStart() {
        auto* bar = Engine::GameObject::Create("Bar")->AddComponent<Engine::Image>();
        auto* start = Engine::GameObject::Create("SceneStart")->AddComponent<SceneStart>();
        start->imgProgress = bar;
        start->sceneName = "NoSuchScene";
        return start;
    }
    static void MakeConfig() { Engine::GameObject::Create("ZuGameConfig")->AddComponent<ZuSdk::ZuGameConfig>(); }
    static float Fill(const SceneStart* s) { return s->imgProgress->fillAmount; }
};

// Supplies the two prerequisites one at a time, so a fill that waited for just one of them would
// show up in the second batch of ten frames.
TEST_F(SceneStartTest, NothingFillsBeforeTheSaveRecordAndTheConfiguration) {
    SceneStart* start = MakeStart();
    Frames(10);
    EXPECT_EQ(Fill(start), 0);
    DatabaseController::_user = std::make_unique<UserData>();
    Frames(10);
    EXPECT_EQ(Fill(start), 0) << "the configuration has not started";
    EXPECT_EQ(start->fillSeconds, 0);
    MakeConfig();
    Frames(3);
    EXPECT_GT(Fill(start), 0);
}

TEST_F(SceneStartTest, FillTimeByFirstLaunchAndRemovedAds) {
    // Only a later launch with ads still on takes two seconds; a first launch or removed ads is
    // enough for one.
    struct Case {
        bool firstLaunch, removeAds;
        float seconds;
    } cases[] = {{true, false, 1}, {false, false, 2}, {false, true, 1}, {true, true, 1}};
    for (const Case& c : cases) {
        Engine::Settings::DeleteAll();
        // With the settings just wiped, the missing install time is what marks a first launch; any
        // stored time makes it a later one.
        if (!c.firstLaunch) Engine::Settings::SetFloat(ZuSdk::ZuGameConfig::kTimeInstallKey, 1e9f);
        DatabaseController::_user = std::make_unique<UserData>();
        DatabaseController::_user->removeAds = c.removeAds;
        MakeConfig();
        SceneStart* start = MakeStart();
        Frames(2); // the configuration's Start, then the end-of-frame wait
        EXPECT_EQ(ZuSdk::ZuGameConfig::isFistOpen, c.firstLaunch);
        // Adding 0.5 before the cast rounds to the nearest frame count, so an inexact quotient
        // does not lose a frame.
        Frames(static_cast<int>(c.seconds / 2 / kDt + 0.5));
        EXPECT_FLOAT_EQ(start->fillSeconds, c.seconds) << c.firstLaunch << c.removeAds;
        EXPECT_NEAR(Fill(start), 0.5f, 0.11f) << "half way";
        EXPECT_FALSE(start->loadRequested);
        Frames(static_cast<int>(c.seconds / 2 / kDt + 0.5) + 2);
        EXPECT_EQ(Fill(start), 1.0f);
        EXPECT_TRUE(start->loadRequested);
        EXPECT_EQ(Kelvo::KelvoAdsSdk::_isRemoveAds, c.removeAds);
        // Both objects must be gone before the framework state is reset, or the next row would
        // start beside the old configuration.
        Engine::Destroy(start->gameObject());
        Engine::Destroy(ZuSdk::ZuGameConfig::instance->gameObject());
        Frames(1);
        ZuSdk::ResetFrameworkAppState();
    }
}

TEST_F(SceneStartTest, SceneNamesAreFoundIgnoringCase) {
    for (auto [name, exists] : {std::pair{"GamePlay", true},
                                {"gameplay", true},
                                {"Splash", true},
                                {"Game", true},
                                {"Gam", false},
                                {"", false},
                                {"Scenes/GamePlay", false},
                                {"GamePlay.json", false}})
        EXPECT_EQ(SceneStart::DoesSceneExist(name), exists) << name;
}

TEST_F(SceneStartTest, ResetDataAllResetsOnlyTheTutorialKeys) {
    Engine::Settings::SetInt("TUT_INDEX", 4);
    Engine::Settings::SetInt("TUT_BOOSTER", 1);
    Engine::Settings::SetInt("TUT_UPGRADE", 1);
    Engine::Settings::SetString("TUT_MONEY", "done");
    Engine::Settings::SetInt("USER_SESSION", 7);
    SceneStart::ResetDataAll();
    // The fallback of -1 tells a key that was written as 0 from one that was merely deleted.
    EXPECT_EQ(Engine::Settings::GetInt("TUT_INDEX", -1), 0);
    EXPECT_EQ(Engine::Settings::GetInt("TUT_BOOSTER", -1), 0);
    EXPECT_EQ(Engine::Settings::GetInt("TUT_UPGRADE", -1), 0);
    EXPECT_EQ(Engine::Settings::GetString("TUT_MONEY", "x"), "");
    EXPECT_EQ(Engine::Settings::GetInt("USER_SESSION"), 7);
}

} // namespace
} // namespace Dino
