/*
 * Turns the program's argument list into an AppOptions and reports the first problem as an error
 * string. ParseCommandLine looks up each option that takes a value in a table of handlers, and
 * these lean on the small parsers above it, which return false for text they cannot accept in
 * full. Options without a value are handled in an if chain, and rules that join several options
 * are checked after the loop, so their order on the command line does not matter. ParseNowMs and
 * UsageText stand alone and can be called from elsewhere.
 */
#include "apps/dino/CommandLine.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <ctime>
#include <functional>
#include <map>
#include <set>

namespace Dino {
namespace {

// Levels loop through the species, so any level is playable; this only keeps typos out.
constexpr int kMaxStartLevel = 999;

// Succeeds only when the whole text is one number, so "12x" fails for either kind of type. The
// integer branch takes no leading space or "+", and values outside T's range fail: "-1" is refused
// for an unsigned T. On failure out may already have been written ("12x" leaves 12 in it), so
// callers must not use it then.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
    if constexpr (std::is_floating_point_v<T>) {
        try {
            size_t used = 0;
            out = static_cast<T>(std::stod(text, &used));
            // stod stops at the first character it cannot use, so the count must cover the text.
            // It also accepts "inf" and "nan", which isfinite turns away; testing after the cast
            // catches values that become infinite as a float.
            return used == text.size() && std::isfinite(out);
        } catch (...) {
            // stod throws both for text with no number and for a value beyond double's range;
            // either one is simply a bad value here.
            return false;
        }
    } else {
        auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
        // from_chars reports success for a leading number followed by other text, so the end
        // pointer is compared as well.
        return ec == std::errc() && ptr == text.data() + text.size();
    }
}

// KEY=VALUE, split at the first "="; the key must not be empty, the value may be.
bool ParseKeyValue(const std::string& text, std::vector<std::pair<std::string, std::string>>& out) {
    // Only the first "=" splits: "a=b=c" gives key "a" and value "b=c", while "=b" is refused.
    const size_t eq = text.find('=');
    if (eq == std::string::npos || eq == 0) return false;
    out.emplace_back(text.substr(0, eq), text.substr(eq + 1));
    return true;
}

// The accepted --device keys. Keep them in step with the list in UsageText; a key absent here is a
// bad value.
const std::set<std::string, std::less<>> kDeviceKeys = {"memoryMB",  "refreshRate", "appVersion",
                                                        "packageId", "model",       "deviceId"};

// ParseKeyValue appends the pair before the key and value are checked, so a refused pair stays in
// out. That is harmless to ParseCommandLine's callers only as long as they look at the error
// before the options.
bool ParseDeviceValue(const std::string& text, std::vector<std::pair<std::string, std::string>>& out) {
    if (!ParseKeyValue(text, out)) return false;
    const auto& [key, value] = out.back();
    if (!kDeviceKeys.contains(key)) return false;
    // These two are facts with a numeric value: a whole number from 0 up that fits an int.
    // "memoryMB=4096" passes, "memoryMB=4.5" does not.
    if (key == "memoryMB" || key == "refreshRate") {
        int n;
        return ParseNumber(value, n) && n >= 0;
    }
    // The other keys are free text, but an empty value is refused, unlike for --config and
    // --remote.
    return !value.empty();
}

// Type.field=VALUE with both names present.
bool ParseSceneField(const std::string& text, std::vector<std::pair<std::string, std::string>>& out) {
    if (!ParseKeyValue(text, out)) return false;
    const std::string& path = out.back().first;
    const size_t dot = path.find('.');
    // Checks for a name on both sides of the first dot. For "A.b" the dot is at 1 and 2 < 3 holds;
    // for "A." it is also at 1, but 2 < 2 fails.
    return dot != std::string::npos && dot > 0 && dot + 1 < path.size();
}

// "T,B,L,R": four non-negative finite numbers.
bool ParseSafeArea(const std::string& text, std::optional<std::array<float, 4>>& out) {
    // Filled locally and copied to out only at the end, so a bad text leaves out as it was.
    std::array<float, 4> insets{};
    size_t at = 0;
    for (size_t i = 0; i < insets.size(); ++i) {
        if (at > text.size()) return false;
        // The first three numbers end at a comma and the fourth takes all the rest. "1,2,3" fails
        // for want of a third comma, and "1,2,3,4,5" fails because "4,5" is not a number.
        const size_t comma = i + 1 < insets.size() ? text.find(',', at) : text.size();
        if (comma == std::string::npos) return false;
        if (!ParseNumber(text.substr(at, comma - at), insets[i]) || insets[i] < 0 || insets[i] > 4096) return false;
        at = comma + 1;
    }
    out = insets;
    return true;
}

} // namespace

// The number of digits decides the reading: exactly 14 is a local date and time, up to 12 is Unix
// seconds, and 13 or more than 14 is refused. Since only digits pass the first test, signs, spaces
// and times before 1970 given as negative seconds are refused too.
std::optional<int64_t> ParseNowMs(const std::string& text) {
    if (text.empty() || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    if (text.size() == 14) {
        std::tm tm{};
        int parts[6];
        // Start and length of each part: "20260131093000" is cut into 2026, 01, 31, 09, 30 and 00.
        const size_t at[] = {0, 4, 6, 8, 10, 12}, len[] = {4, 2, 2, 2, 2, 2};
        for (int i = 0; i < 6; ++i)
            if (!ParseNumber(text.substr(at[i], len[i]), parts[i])) return std::nullopt;
        // std::tm counts years from 1900 and months from 0, so 2026 and 01 become 126 and 0.
        tm.tm_year = parts[0] - 1900, tm.tm_mon = parts[1] - 1, tm.tm_mday = parts[2];
        tm.tm_hour = parts[3], tm.tm_min = parts[4], tm.tm_sec = parts[5];
        // A negative value lets mktime work out whether daylight saving time applies on that date.
        tm.tm_isdst = -1;
        // mktime rewrites the struct it is given, so it works on a copy and the parts as typed
        // remain for the comparison. An hour that the clock skips when daylight saving begins
        // comes back changed and is refused as well.
        std::tm check = tm;
        const std::time_t t = std::mktime(&check);
        // mktime normalises 31 February into March: such a text is not a time.
        if (t == -1 || check.tm_mday != tm.tm_mday || check.tm_mon != tm.tm_mon || check.tm_hour != tm.tm_hour)
            return std::nullopt;
        return int64_t(t) * 1000;
    }
    int64_t seconds;
    // Twelve digits at most keep the product below 10^15, far inside int64_t. "1767225600" gives
    // 1767225600000.
    if (text.size() > 12 || !ParseNumber(text, seconds)) return std::nullopt;
    return seconds * 1000;
}

// Written by hand, apart from the handlers: an option added to ParseCommandLine must be added here
// too. The text ends in a newline, so it can be printed straight after an error line.
std::string UsageText() {
    return "usage: dino [options]\n"
           "  --headless            run without a window (null rendering, or software for screenshots)\n"
           "  --data-dir DIR        private data folder (save file, settings)\n"
           "  --assets DIR          resource root (default: assets beside the executable)\n"
           "  --scene NAME          first scene (default: Splash)\n"
           "  --demo-ui [LAYER]     start in the UI demonstration scene (same as --scene DemoUI),\n"
           "                        optionally opening LDemoSlides, LDemoHelpers, LDemoServices or LDemoWindow over "
           "it\n"
           "  --demo-server         serve the demos' packages and services on 127.0.0.1 inside the game\n"
           "  --seed N              random seed, for reproducible runs\n"
           "  --dt SECONDS          fixed frame time (headless default: 1/60)\n"
           "  --frames N            stop after N frames\n"
           "  --seconds S           stop after S seconds of frame time\n"
           "  --script FILE         run an automation script (see docs/automation.md)\n"
           "  --screenshot FILE     write the last frame as PNG when the run ends\n"
           "  --model-sheet FILE    draw every character model in its animations to a PNG and exit\n"
           "  --screen WxH          headless screen size in pixels (default 1080x1920)\n"
           "  --window WxH          window size in pixels (default: portrait, 90% of the display's height)\n"
           "  --borderless          a window without frame\n"
           "  --fullscreen          desktop fullscreen (F11 or Alt+Enter toggle it)\n"
           "  --safe-area T,B,L,R   simulate a phone's safe-area insets, in pixels\n"
           "  --start-game LEVEL    open the arena and start a game at LEVEL (1-999)\n"
           "  --bot                 a bot plays the game and prints a one-line JSON summary\n"
           "  --progress SECONDS    with --bot: a progress line on stderr every SECONDS of game time\n"
           "  --bot-skill SKILL     with --bot: expert (default) or casual\n"
           "  --bot-log FILE        with --bot: write one JSON line per game played at the end\n"
           "  --config KEY=VALUE    set an SDK configuration value (repeatable)\n"
           "  --remote KEY=VALUE    set a remote configuration value, as if fetched (repeatable)\n"
           "  --now TIME            start the wall clock at TIME: Unix seconds or local yyyyMMddHHmmss\n"
           "  --device KEY=VALUE    device fact: memoryMB, refreshRate, appVersion, packageId, model, deviceId\n"
           "  --scene-field T.f=V   set field f of every component T as each scene loads (repeatable)\n"
           "  --developer           developer mode (same as --scene-field ZuGameConfig.isDeveloper=true)\n"
           "  --ca-file PATH        trust this PEM CA for HTTPS besides the system's\n"
           "  --help                this text\n";
}

// Stops at the first bad argument and returns with error set; the options read up to then are
// still filled in, so callers must test error first. The list must not hold the program's own
// name, which would be an unknown option.
ParseResult ParseCommandLine(const std::vector<std::string>& args) {
    ParseResult r;
    AppOptions& o = r.options;
    bool& sceneGiven = o.sceneGiven; // --start-game picks the arena unless a scene was asked for
    using Handler = std::function<bool(const std::string&)>;
    // The handlers write into this call's result through references, so the table is built anew
    // for each call and must not outlive it. A handler returns false to refuse its value, and the
    // loop below words the message.
    const std::map<std::string, Handler> withValue = {
        {"--data-dir",
         [&](const std::string& v) {
             o.dataDir = v;
             return !v.empty();
         }},
        {"--assets",
         [&](const std::string& v) {
             o.assetsDir = v;
             return !v.empty();
         }},
        {"--script",
         [&](const std::string& v) {
             o.script = v;
             return !v.empty();
         }},
        {"--scene",
         [&](const std::string& v) {
             o.scene = v;
             sceneGiven = true;
             return !v.empty();
         }},
        {"--seed",
         [&](const std::string& v) {
             uint32_t s;
             // The comma expression assigns only after the parse has succeeded and then yields
             // true, so a refused value leaves the optional empty. Several handlers below use the
             // same form.
             return ParseNumber(v, s) && (o.seed = s, true);
         }},
        {"--dt", [&](const std::string& v) { return ParseNumber(v, o.dt) && o.dt > 0 && o.dt <= 1; }},
        {"--frames",
         [&](const std::string& v) {
             // Zero is accepted: the frame loop then ends before it runs a frame.
             uint64_t n;
             return ParseNumber(v, n) && (o.frames = n, true);
         }},
        {"--config", [&](const std::string& v) { return ParseKeyValue(v, o.configValues); }},
        {"--remote", [&](const std::string& v) { return ParseKeyValue(v, o.remoteValues); }},
        {"--device", [&](const std::string& v) { return ParseDeviceValue(v, o.deviceValues); }},
        {"--scene-field", [&](const std::string& v) { return ParseSceneField(v, o.sceneFields); }},
        {"--now",
         [&](const std::string& v) {
             o.nowUnixMs = ParseNowMs(v);
             return o.nowUnixMs.has_value();
         }},
        {"--ca-file",
         [&](const std::string& v) {
             o.caFile = v;
             return !v.empty();
         }},
        {"--screenshot",
         [&](const std::string& v) {
             o.screenshot = v;
             return !v.empty();
         }},
        {"--model-sheet",
         [&](const std::string& v) {
             o.modelSheet = v;
             return !v.empty();
         }},
        {"--screen",
         [&](const std::string& v) {
             // "1080x1920" splits at the "x" into 1080 and 1920. A second "x" would stay in the
             // height's text and make ParseNumber fail.
             const size_t x = v.find('x');
             return x != std::string::npos && ParseNumber(v.substr(0, x), o.screenWidth) &&
                    ParseNumber(v.substr(x + 1), o.screenHeight) && o.screenWidth >= 16 && o.screenHeight >= 16 &&
                    o.screenWidth <= 8192 && o.screenHeight <= 8192;
         }},
        {"--window",
         [&](const std::string& v) {
             // Parsed into locals, so windowSize is set only when both sides are valid and in
             // range. It stays empty otherwise, which DesktopOptions takes as no size asked for.
             const size_t x = v.find('x');
             int w = 0, h = 0;
             return x != std::string::npos && ParseNumber(v.substr(0, x), w) && ParseNumber(v.substr(x + 1), h) &&
                    w >= 160 && h >= 160 && w <= 16384 && h <= 16384 && (o.windowSize = std::make_pair(w, h), true);
         }},
        {"--safe-area", [&](const std::string& v) { return ParseSafeArea(v, o.safeArea); }},
        {"--start-game",
         [&](const std::string& v) {
             int level;
             return ParseNumber(v, level) && level >= 1 && level <= kMaxStartLevel && (o.startGame = level, true);
         }},
        {"--seconds",
         [&](const std::string& v) {
             double s;
             // Zero is allowed here, whereas --progress needs an interval above zero.
             return ParseNumber(v, s) && s >= 0 && (o.seconds = s, true);
         }},
        {"--bot-skill",
         [&](const std::string& v) {
             const auto skill = ParseBotSkill(v);
             return skill && (o.botSkill = *skill, true);
         }},
        {"--bot-log",
         [&](const std::string& v) {
             o.botLog = v;
             return !v.empty();
         }},
        {"--progress",
         [&](const std::string& v) {
             double s;
             return ParseNumber(v, s) && s > 0 && (o.progress = s, true);
         }},
    };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--bot") {
            o.bot = true;
        } else if (a == "--developer") {
            // Adds the same entry that --scene-field would, in command-line order with the others.
            o.sceneFields.emplace_back("ZuGameConfig.isDeveloper", "true");
        } else if (a == "--demo-ui") {
            // This and --scene write the same field, so the later of the two on the command line
            // decides the scene.
            o.scene = "DemoUI";
            sceneGiven = true;
            // The layer is optional: the next argument names one unless it is an option.
            if (i + 1 < args.size() && !args[i + 1].starts_with("-")) o.demoLayer = args[++i];
        } else if (a == "--demo-server") {
            o.demoServer = true;
        } else if (a == "--borderless") {
            o.borderless = true;
        } else if (a == "--fullscreen") {
            o.fullscreen = true;
        } else if (a == "--help" || a == "-h") {
            // Parsing goes on after --help, so a bad argument behind it is still an error.
            o.help = true;
        } else if (auto it = withValue.find(a); it != withValue.end()) {
            if (i + 1 >= args.size()) {
                r.error = a + " needs a value";
                return r;
            }
            // The next argument is the value even if it starts with "-", and stepping over it
            // keeps it from being read as an option. "--seed --bot" is therefore a bad value for
            // --seed.
            const std::string& value = args[++i];
            if (!it->second(value)) {
                r.error = "bad value for " + a + ": '" + value + "'";
                return r;
            }
        } else {
            r.error = "unknown option '" + a + "'";
            return r;
        }
    }
    // Checked after the loop, so --bot may come before or after --progress.
    if (o.progress && !o.bot) {
        r.error = "--progress reports a bot's game: it needs --bot";
        return r;
    }
    // botSkill holds Expert whether or not the option was given, so AppOptions cannot tell; the
    // arguments themselves are searched instead.
    for (const char* option : {"--bot-skill", "--bot-log"})
        if (!o.bot && std::find(args.begin(), args.end(), option) != args.end()) {
            r.error = std::string(option) + " is for the bot's games: it needs --bot";
            return r;
        }
    // "--start-game 5" alone opens GamePlay, while "--start-game 5 --scene Home" keeps Home.
    if (o.startGame && !sceneGiven) o.scene = "GamePlay";
    return r;
}

} // namespace Dino
