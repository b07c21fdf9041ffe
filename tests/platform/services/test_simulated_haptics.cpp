/*
 * Checks the simulated haptics service reached through Services: each request is kept as a pulse
 * and logged even while unsupported, but counts as played only once support is switched on, and an
 * installed adapter goes away with its runtime.
 */
#include "platform/services/Services.h"
#include "platform/services/SimulatedHaptics.h"

#include "platform/engine/Log.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace Engine {
namespace {

class SimulatedHapticsTest : public EngineTest::EngineFixture {};

TEST_F(SimulatedHapticsTest, TheDesktopStandInIsNotSupportedAndLogsEveryRequest) {
    SimulatedHaptics* haptics = Services::SimulatedHapticsService();
    ASSERT_NE(haptics, nullptr);
    EXPECT_FALSE(haptics->IsSupported());
    LogCapture log;
    haptics->PlayConstant(0.5f, 0, 0.1f);
    haptics->LightImpact();
    haptics->MediumImpact();
    ASSERT_EQ(haptics->pulses().size(), 3u);
    EXPECT_EQ(haptics->playedCount(), 0);
    EXPECT_EQ(haptics->pulses()[0].kind, HapticKind::Constant);
    EXPECT_FLOAT_EQ(haptics->pulses()[0].amplitude, 0.5f);
    EXPECT_FLOAT_EQ(haptics->pulses()[0].duration, 0.1f);
    EXPECT_EQ(haptics->pulses()[1].kind, HapticKind::LightImpact);
    EXPECT_EQ(haptics->pulses()[2].kind, HapticKind::MediumImpact);
    int lines = 0;
    // Searching again from at + 1 steps past the match just counted, so three requests must give
    // exactly three matches.
    for (size_t at = log.Text().find("Haptics:"); at != std::string::npos; at = log.Text().find("Haptics:", at + 1))
        ++lines;
    EXPECT_EQ(lines, 3);

    // The three earlier pulses stay unplayed in the list, so only the new one, at the back, raises
    // the count from 0 to 1.
    haptics->SetSupported(true);
    haptics->LightImpact();
    EXPECT_EQ(haptics->playedCount(), 1);
    EXPECT_TRUE(haptics->pulses().back().played);
}

TEST_F(SimulatedHapticsTest, AnAdapterReplacesTheStandInAndANewRuntimeStartsFresh) {
    Services::SimulatedHapticsService()->SetSupported(true);
    auto adapter = std::make_shared<SimulatedHaptics>(true);
    Services::SetHaptics(adapter);
    EXPECT_EQ(Services::Haptics(), adapter);
    runtime_.reset();
    EXPECT_EQ(Services::Haptics(), nullptr); // no runtime, no service
    StartRuntime();
    // The test still owns the adapter, so a new service cannot reuse its address and compare equal
    // by accident.
    ASSERT_NE(Services::Haptics(), adapter);
    EXPECT_FALSE(Services::Haptics()->IsSupported());
}

} // namespace
} // namespace Engine
