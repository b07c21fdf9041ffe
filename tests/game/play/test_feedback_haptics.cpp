/*
 * Checks the controller that sends haptic pulses, using a simulated device that records them. A
 * stored setting is read when the controller is created and sets a static switch, which single
 * pulses and timed patterns both obey. The controller lives in the persistent scene as a single
 * instance, so tests either add one or let Instance make it. Patterns advance with the frames, so
 * their pulses are counted after running frames.
 */
#include "game/play/HapticController.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Settings.h"
#include "platform/services/Services.h"
#include "platform/services/SimulatedHaptics.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace Dino {
namespace {

// haptics_ belongs to the runtime's services. A test that restarts the runtime and still wants to
// count pulses has to fetch it again and mark it as supported.
class HapticsTest : public EngineTest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        haptics_ = Engine::Services::SimulatedHapticsService();
        ASSERT_NE(haptics_, nullptr);
        haptics_->SetSupported(true);
    }

    HapticController* MakeController() {
        return Engine::GameObject::Create("Haptics")->AddComponent<HapticController>();
    }

    size_t Pulses() const { return haptics_->pulses().size(); }

    Engine::SimulatedHaptics* haptics_ = nullptr;
};

// The switch is on when nothing is stored or when the integer 1 is stored. Other integers turn it
// off, and so does a 1 stored as text or as a float, so the type counts as well as the value.
TEST_F(HapticsTest, TheStoredSwitchDecidesWhetherAPulseIsSent) {
    const struct {
        const char* what;
        std::function<void()> store;
        bool on;
    } cases[] = {
        {"nothing stored", [] {}, true},
        {"1", [] { Engine::Settings::SetInt(HapticController::kSettingKey, 1); }, true},
        {"0", [] { Engine::Settings::SetInt(HapticController::kSettingKey, 0); }, false},
        {"2", [] { Engine::Settings::SetInt(HapticController::kSettingKey, 2); }, false},
        {"-1", [] { Engine::Settings::SetInt(HapticController::kSettingKey, -1); }, false},
        {"a text", [] { Engine::Settings::SetString(HapticController::kSettingKey, "1"); }, false},
        {"a float", [] { Engine::Settings::SetFloat(HapticController::kSettingKey, 1.0f); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        runtime_.reset();
        StartRuntime();
        haptics_ = Engine::Services::SimulatedHapticsService();
        haptics_->SetSupported(true);
        // Settings outlive a restart of the runtime, so the value of the previous case has to be
        // removed for "nothing stored" and the others to start equal.
        Engine::Settings::DeleteKey(HapticController::kSettingKey);
        // Must come before the controller is made, since that is when the setting is read.
        c.store();
        HapticController* controller = MakeController();
        EXPECT_EQ(HapticController::isHapticOn, c.on);
        controller->VibrateOne();
        controller->VibrateOneHard();
        EXPECT_EQ(Pulses(), c.on ? 2u : 0u);
    }
}

TEST_F(HapticsTest, PulsesAreShortConstantHaptics) {
    HapticController* controller = MakeController();
    controller->VibrateOne();
    controller->VibrateOneHard();
    ASSERT_EQ(Pulses(), 2u);
    const Engine::HapticPulse& soft = haptics_->pulses()[0];
    const Engine::HapticPulse& hard = haptics_->pulses()[1];
    EXPECT_EQ(soft.kind, Engine::HapticKind::Constant);
    EXPECT_FLOAT_EQ(soft.amplitude, 0.08f);
    EXPECT_FLOAT_EQ(soft.frequency, 0);
    EXPECT_FLOAT_EQ(soft.duration, 0.03f);
    EXPECT_TRUE(soft.played);
    EXPECT_FLOAT_EQ(hard.amplitude, 0.15f);
    EXPECT_FLOAT_EQ(hard.duration, 0.03f);
}

TEST_F(HapticsTest, ADeviceWithoutHapticsNeverVibrates) {
    haptics_->SetSupported(false);
    HapticController* controller = MakeController();
    controller->VibrateOne();
    controller->VibrateOneHard();
    controller->StartVibrate(1, 0, 0.1f);
    // 1.5 s, longer than the whole 1 s pattern, so a pulse at any turn would have been recorded.
    Frames(15);
    EXPECT_EQ(haptics_->playedCount(), 0);
    EXPECT_EQ(Pulses(), 0u);
}

TEST_F(HapticsTest, SetOnOffSwitchesAndStoresTheSetting) {
    HapticController* controller = MakeController();
    controller->SetOnOff(false);
    EXPECT_FALSE(HapticController::isHapticOn);
    // The default -5 tells a stored 0 from a missing key.
    EXPECT_EQ(Engine::Settings::GetInt(HapticController::kSettingKey, -5), 0);
    controller->VibrateOne();
    controller->StartVibrate(1, 0, 0.1f);
    Frames(12);
    EXPECT_EQ(Pulses(), 0u);

    controller->SetOnOff(true);
    EXPECT_EQ(Engine::Settings::GetInt(HapticController::kSettingKey, -5), 1);
    controller->VibrateOne();
    EXPECT_EQ(Pulses(), 1u);

    // The next start of the game reads it back.
    controller->SetOnOff(false);
    Frames(1); // written at the end of the frame
    runtime_.reset();
    StartRuntime();
    // The static switch is set to the opposite value first, so the false below can come just from
    // the stored setting and not from what the earlier controller left behind.
    HapticController::isHapticOn = true;
    MakeController();
    EXPECT_FALSE(HapticController::isHapticOn);
}

TEST_F(HapticsTest, OneInstanceSurvivesSceneLoadsAndASecondRemovesItself) {
    HapticController* first = MakeController();
    EXPECT_EQ(first->gameObject()->scene(), Engine::SceneManager::PersistentScene());
    auto* host = Engine::GameObject::Create("GameController");
    auto* second = host->AddComponent<HapticController>();
    // The second component is marked at once but is removed during the next frame. Instance keeps
    // returning the first one in the meantime.
    EXPECT_TRUE(second->IsDestroyPending());
    EXPECT_EQ(HapticController::Instance(), first);
    Frames(1);
    EXPECT_EQ(host->GetComponent<HapticController>(), nullptr);
    EXPECT_FALSE(host->IsDestroyPending()); // the object it was put on stays
}

TEST_F(HapticsTest, InstanceMakesOneWhenTheSceneHasNone) {
    HapticController* made = HapticController::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(HapticController::Instance(), made);
    EXPECT_EQ(made->gameObject()->scene(), Engine::SceneManager::PersistentScene());
    made->VibrateOne();
    EXPECT_EQ(Pulses(), 1u);
}

// A countdown starts at the duration, sends a pulse while it is above zero and loses delayTurn
// after each one. With 0.25 and a turn of 0.25 it reaches 0 after the first pulse and ends; a
// duration of 0 sends none.
TEST_F(HapticsTest, VibrationPatternPulsesOncePerTurnWhileTheDurationLasts) {
    const struct {
        float duration, delayFirst, delayTurn;
        size_t pulses;
    } cases[] = {
        {1, 0.2f, 0.25f, 4},                                  // countdown 1, 0.75, 0.5, 0.25
        {1, 0, 0.3f, 4},                                      // 1, 0.7, 0.4, 0.1
        {0.25f, 0, 0.25f, 1}, {0, 0, 0.25f, 0}, {1, 0, 0, 1}, // no turn: one pulse, not a pulse every frame for ever
        {1, 0, -1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.duration) + " / " + std::to_string(c.delayFirst) + " / " +
                     std::to_string(c.delayTurn));
        // The cases share one runtime and one controller, so the record is emptied before each.
        haptics_->Clear();
        HapticController* controller = HapticController::Instance();
        controller->StartVibrate(c.duration, c.delayFirst, c.delayTurn);
        // 3 s outlast the longest pattern here, so ieVibration must have been cleared by the
        // pattern's own end.
        Frames(30);
        EXPECT_EQ(Pulses(), c.pulses);
        EXPECT_FALSE(controller->ieVibration);
    }
}

TEST_F(HapticsTest, PatternWaitsTheFirstDelayAndCanBeStoppedOrReplaced) {
    HapticController* controller = MakeController();
    controller->StartVibrate(2, 0.5f, 0.5f);
    EXPECT_TRUE(controller->ieVibration);
    // 0.4 s lie before the first delay of 0.5 s. Two more frames pass it, while the second pulse
    // would be due at about 1 s.
    Frames(4);
    EXPECT_EQ(Pulses(), 0u);
    Frames(2);
    EXPECT_EQ(Pulses(), 1u);
    controller->StopVibrate();
    EXPECT_FALSE(controller->ieVibration);
    Frames(30);
    EXPECT_EQ(Pulses(), 1u);

    haptics_->Clear();
    controller->StartVibrate(10, 0, 1);
    // The long pattern has pulsed once at its start and is due again after 1 s.
    Frames(3);
    controller->StartVibrate(0.5f, 0, 1); // replaces the long one
    // The replacement adds one pulse, as 0.5 - 1 falls below zero, which makes two in all. Had the
    // long pattern gone on, these 4 s would have added several more.
    Frames(40);
    EXPECT_EQ(Pulses(), 2u);
}

} // namespace
} // namespace Dino
