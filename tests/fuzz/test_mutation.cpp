// Seeded mutation tests: every reader of outside bytes gets a fixed number of variants of the
// seeds in tests/data/fuzz/<reader>/ (and the seeds themselves). Each must give the parsed value
// or the documented default; the sanitizer build turns any crash or undefined behaviour into a
// failure. Budgets are small so the suite stays in seconds; scripts/fuzz.sh runs the same
// harnesses for as long as one likes.

#include "tests/fuzz/FuzzTargets.h"
#include "tests/fuzz/Mutator.h"

#include "platform/engine/AtomicFile.h"
#include "platform/engine/Log.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <vector>

namespace DinoFuzz {
namespace {
namespace fs = std::filesystem;

std::vector<std::string> Seeds(const std::string& reader) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(fs::path(DINO_TEST_DATA) / "fuzz" / reader))
        files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    std::vector<std::string> seeds;
    for (const fs::path& f : files) seeds.push_back(Engine::ReadFile(f).value_or(""));
    return seeds;
}

struct Reader {
    const char* name;
    int variants; // per run, spread over the seeds
    std::function<std::string(std::string_view)> check;
};

class MutationTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Log::SetLevel(Engine::LogLevel::Error); // thousands of expected warnings
        scratch_ = EngineTest::MakeTempFolder("dino-fuzz");
    }
    void TearDown() override {
        Engine::Log::SetLevel(Engine::LogLevel::Debug);
        std::error_code ec;
        fs::remove_all(scratch_, ec);
    }
    Engine::ConsoleMute mute_;
    fs::path scratch_;
};

TEST_F(MutationTest, EveryReaderGivesTheValueOrTheDefault) {
    const Reader readers[] = {
        {"save", 1500, [](std::string_view b) { return FuzzSaveRecord(b); }},
        {"settings", 120, [this](std::string_view b) { return FuzzSettingsFile(b, scratch_); }},
        {"script", 1500, [](std::string_view b) { return FuzzScript(b); }},
        {"remote", 1500, [](std::string_view b) { return FuzzRemoteConfig(b); }},
        {"eventlog", 1500, [](std::string_view b) { return FuzzEventLogAnswer(b); }},
    };
    for (const Reader& reader : readers) {
        SCOPED_TRACE(reader.name);
        const std::vector<std::string> seeds = Seeds(reader.name);
        ASSERT_FALSE(seeds.empty());
        Mutator mutator(20240315);
        int failures = 0;
        for (int i = -static_cast<int>(seeds.size()); i < reader.variants && failures < 5; ++i) {
            const std::string input = i < 0 ? seeds[seeds.size() + i] : mutator.Mutate(seeds[i % seeds.size()]);
            const std::string broken = reader.check(input);
            if (!broken.empty()) {
                ++failures;
                ADD_FAILURE() << reader.name << " variant " << i << ": " << broken << "\ninput: " << input;
            }
        }
    }
}

} // namespace
} // namespace DinoFuzz
