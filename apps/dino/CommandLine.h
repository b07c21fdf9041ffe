#pragma once
// The game's command-line options. Unknown options and bad values are errors (exit code 2
// with the usage text), so a typo in a test script's invocation cannot pass unnoticed.

#include "apps/dino/bot/BotSkill.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Dino {

struct AppOptions {
    bool headless = false;
    bool help = false;
    std::filesystem::path dataDir;   // empty: the platform's data folder
    std::filesystem::path assetsDir; // empty: "assets" beside the executable
    std::filesystem::path script;    // automation script, one command a line
    std::optional<uint32_t> seed;
    float dt = 0;                     // fixed frame time in seconds; 0: measured (1/60 when headless)
    std::optional<uint64_t> frames;   // stop after this many frames
    std::optional<double> seconds;    // stop after this much frame time
    std::optional<double> progress;   // with --bot: a progress line every this many seconds
    std::string scene = "Splash";     // first scene
    bool sceneGiven = false;          // named by --scene or --demo-ui rather than the default
    std::filesystem::path screenshot; // PNG of the last frame, written at the end of the run
    std::filesystem::path modelSheet; // PNG of every character model, then exit
    bool bot = false;                 // a bot plays (apps/dino/bot) and prints a summary line
    BotSkill botSkill = BotSkill::Expert;
    std::filesystem::path botLog; // with --bot: one JSON line per game played, at the end
    std::optional<int> startGame; // start a game at this level in the arena (implies scene GamePlay)
    int screenWidth = 1080;       // headless drawing surface, pixels
    int screenHeight = 1920;
    // --config KEY=VALUE (SDK configuration resource values) and --remote KEY=VALUE (remote
    // configuration values, as if fetched), in the order given; a later key wins.
    std::vector<std::pair<std::string, std::string>> configValues;
    std::vector<std::pair<std::string, std::string>> remoteValues;
    // --now: the wall clock starts here (Unix milliseconds) and runs on from it.
    std::optional<int64_t> nowUnixMs;
    // --device KEY=VALUE (memoryMB, refreshRate, appVersion, packageId, model, deviceId).
    std::vector<std::pair<std::string, std::string>> deviceValues;
    // --scene-field Type.field=VALUE, applied to every such component of each scene as it loads.
    std::vector<std::pair<std::string, std::string>> sceneFields;
    std::filesystem::path caFile; // --ca-file: an extra trusted CA for HTTPS
    // The demo layer --demo-ui opens over its menu ("LDemoSlides" …); empty: the menu only.
    std::string demoLayer;
    bool demoServer = false; // --demo-server: the demos' loopback server runs in the process
    // Desktop window: --window WxH (the window's size; --screen is the headless surface),
    // --borderless, --fullscreen.
    std::optional<std::pair<int, int>> windowSize;
    bool borderless = false;
    bool fullscreen = false;
    // --safe-area T,B,L,R: insets in pixels a phone's notch and corners would take.
    std::optional<std::array<float, 4>> safeArea;
};

struct ParseResult {
    AppOptions options;
    std::string error; // empty on success
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);
// "--now" values: Unix seconds ("1767225600") or a local time "yyyyMMddHHmmss" (read in the
// process's time zone); nullopt for anything else.
std::optional<int64_t> ParseNowMs(const std::string& text);
std::string UsageText();

} // namespace Dino
