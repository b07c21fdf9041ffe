// libFuzzer entry for one harness of FuzzTargets.h, chosen at build time with
// DINO_FUZZ_TARGET (see scripts/fuzz.sh). A broken promise aborts, so libFuzzer keeps the input.

#include "tests/fuzz/FuzzTargets.h"

#include "platform/engine/Log.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

// libFuzzer calls this many times in one process, so the statics inside are set up on the first
// call and kept.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        Engine::Log::SetConsole(false);
        return true;
    }();
    (void)quiet;
    // A view of libFuzzer's buffer, valid just for this call; size may be zero.
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::string broken;
#if DINO_FUZZ_TARGET == 1
    broken = DinoFuzz::FuzzSaveRecord(bytes);
#elif DINO_FUZZ_TARGET == 2
    // mkdtemp overwrites the X characters in place, so it needs a writable string. One folder
    // serves the whole process, which saves making one per input.
    static const std::filesystem::path scratch = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "dino-fuzz-XXXXXX").string();
        return std::filesystem::path(::mkdtemp(pattern.data()));
    }();
    broken = DinoFuzz::FuzzSettingsFile(bytes, scratch);
#elif DINO_FUZZ_TARGET == 3
    broken = DinoFuzz::FuzzScript(bytes);
#elif DINO_FUZZ_TARGET == 4
    broken = DinoFuzz::FuzzRemoteConfig(bytes);
#elif DINO_FUZZ_TARGET == 5
    broken = DinoFuzz::FuzzEventLogAnswer(bytes);
#else
#error "DINO_FUZZ_TARGET names no harness"
#endif
    // The reason goes to stderr before the abort, which ends the process at once.
    if (!broken.empty()) {
        std::fprintf(stderr, "broken promise: %s\n", broken.c_str());
        std::abort();
    }
    return 0;
}
