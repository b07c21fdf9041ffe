#pragma once
// Harnesses for the readers of outside bytes: the save record, the settings file, automation
// scripts, remote configuration values and event-log answers. Each takes one input, runs the
// real reader on it and checks what it promises: the parsed value or the documented default,
// nothing out of range. The answer is empty when all held, else what broke.
//
// The same functions back the seeded mutation test (test_mutation.cpp) and the libFuzzer
// targets built by scripts/fuzz.sh (libfuzzer/main.cpp). Crashes, hangs and sanitizer reports
// are caught by the run itself.

#include <filesystem>
#include <string>
#include <string_view>

namespace DinoFuzz {

std::string FuzzSaveRecord(std::string_view bytes);
// `folder` is a scratch folder the harness may write into.
std::string FuzzSettingsFile(std::string_view bytes, const std::filesystem::path& folder);
std::string FuzzScript(std::string_view bytes);
std::string FuzzRemoteConfig(std::string_view bytes);
std::string FuzzEventLogAnswer(std::string_view bytes);

} // namespace DinoFuzz
