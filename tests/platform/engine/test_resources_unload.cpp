/*
 * Checks that unloading unused assets evicts a cached asset only when nothing outside the cache
 * refers to it. Two JSON files are loaded, one result is kept and the other dropped, and both
 * files are then rewritten so that a later load shows whether it came from the cache or the disk.
 */
#include "platform/engine/Resources.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

class UnloadTest : public EngineTest::EngineFixture {};

TEST_F(UnloadTest, UnloadUnusedDropsOnlyWhatNobodyHolds) {
    const auto root = dataDir() / "assets";
    std::filesystem::create_directories(root);
    std::ofstream(root / "Held.json") << R"({"v": 1})";
    std::ofstream(root / "Loose.json") << R"({"v": 2})";
    Engine::Resources::SetRoot(root);
    Engine::Resources::ClearCache();
    auto held = Engine::Resources::Load<Engine::JsonAsset>("Held");
    Engine::Resources::Load<Engine::JsonAsset>("Loose");
    ASSERT_TRUE(held);
    EXPECT_EQ(Engine::Resources::UnloadUnused(), 1);
    std::ofstream(root / "Held.json") << R"({"v": 3})";
    std::ofstream(root / "Loose.json") << R"({"v": 4})";
    // The held one is still the cached object; the loose one is read again.
    EXPECT_EQ(Engine::Resources::Load<Engine::JsonAsset>("Held"), held);
    EXPECT_EQ(Engine::Resources::Load<Engine::JsonAsset>("Loose")->value["v"], 4);
    // Root and cache are static and outlive the test, so both are put back for the tests that
    // follow.
    Engine::Resources::SetRoot(DINO_TEST_ASSETS);
    Engine::Resources::ClearCache();
}

} // namespace
