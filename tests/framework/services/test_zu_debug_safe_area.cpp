/*
 * Checks two pieces of static state: the ZuDebug switch, which drops messages, errors included,
 * while it is off, and the ZuSafeArea list, which keeps an area once, in the order added, and
 * skips null.
 */
#include "framework/services/ZuDebug.h"
#include "framework/services/ZuSafeArea.h"

#include "platform/engine/Log.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

namespace ZuSdk {
namespace {

TEST(ZuDebug, SilentUntilEnabled) {
    Engine::LogCapture log;
    ZuDebug::Log("debug line");
    ZuDebug::LogWarning("warning line");
    ZuDebug::LogError("error line");
    EXPECT_EQ(log.Text(), "");

    ZuDebug::SetEnabled(true);
    ZuDebug::LogError("error line");
    // Switched off again because the setting is static and the other tests expect silence.
    ZuDebug::SetEnabled(false);
    EXPECT_TRUE(log.Contains("error line"));
}

class Area : public Engine::Behaviour {};
class SafeAreaTest : public EngineTest::EngineFixture {};

TEST_F(SafeAreaTest, RegistersOnceAndForgetsDestroyedAreas) {
    auto* a = Engine::GameObject::Create("A")->AddComponent<Area>();
    auto* b = Engine::GameObject::Create("B")->AddComponent<Area>();
    ZuSafeArea::AddArea(a);
    ZuSafeArea::AddArea(a);
    ZuSafeArea::AddArea(b);
    ZuSafeArea::AddArea(nullptr);
    ASSERT_EQ(ZuSafeArea::areas().size(), 2u);
    EXPECT_EQ(ZuSafeArea::areas()[0], a);

    Engine::Destroy(b->gameObject()); // never unregistered
    // The list is read only after a frame has run; by then the destroyed area must be gone without
    // a call to RemoveArea.
    Frames(1);
    ASSERT_EQ(ZuSafeArea::areas().size(), 1u);
    ZuSafeArea::RemoveArea(a);
    EXPECT_TRUE(ZuSafeArea::areas().empty());
    EXPECT_EQ(ZuSafeArea::offset, glm::vec2(0));
    EXPECT_EQ(ZuSafeArea::offsetCache, glm::vec2(0));
}

} // namespace
} // namespace ZuSdk
