/*
 * Gives each derived test a live engine runtime between SetUp and TearDown, together with
 * process-wide state: the console mute, the data folder override and the wall clock. StartRuntime
 * builds the runtime from the members SetUp has filled in, and a test may call it again to reopen
 * the same folder. Frames then steps whichever runtime is current.
 */
#pragma once
// A fresh runtime per test: its own temporary data folder, fixed frame time, fixed seed and
// the built assets as resource root. The folder is removed when the test ends.

#include "platform/engine/DataFolder.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/WallClock.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <random>
#include <string>

namespace EngineTest {

inline std::filesystem::path MakeTempFolder(const std::string& prefix) {
    std::random_device rd;
    auto dir = std::filesystem::temp_directory_path() / (prefix + "-" + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::create_directories(dir);
    return dir;
}

class EngineFixture : public ::testing::Test {
public:
    static constexpr float kDt = 0.1f;

    void SetUp() override {
        mute_.emplace();
        dataDir_ = MakeTempFolder("dino-test");
        StartRuntime();
    }

    void TearDown() override {
        // The runtime goes before the folder it was given is deleted, and the mute goes last so it
        // spans the whole teardown. The error_code overload keeps a failed removal from throwing.
        runtime_.reset();
        Engine::DataFolder::SetOverride({});
        Engine::WallClock::Reset();
        std::error_code ec;
        std::filesystem::remove_all(dataDir_, ec);
        mute_.reset();
    }

    void StartRuntime() {
        Engine::RuntimeConfig config;
        config.assetsDir = DINO_TEST_ASSETS;
        config.dataDir = dataDir_;
        config.fixedFrameTime = kDt;
        config.seed = 1234;
        // On a second call the new runtime is constructed before the assignment destroys the old
        // one; reset runtime_ first if the two must not overlap.
        runtime_ = std::make_unique<Engine::Runtime>(config);
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) runtime_->Frame();
    }

    Engine::Runtime& runtime() { return *runtime_; }
    const std::filesystem::path& dataDir() const { return dataDir_; }

    std::unique_ptr<Engine::Runtime> runtime_;
    std::filesystem::path dataDir_;
    std::optional<Engine::ConsoleMute> mute_;
};

} // namespace EngineTest
