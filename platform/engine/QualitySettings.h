#pragma once
// Graphics quality and frame pacing, as the game's configuration chooses them.
//
// Quality index: 0 "Low", 1 "Medium", 2 "High" (out-of-range values are clamped). The target
// frame rate paces a windowed run (frames per second; 0 or less: as fast as the display
// allows); headless runs use their fixed frame time and ignore it. Main thread.

#include <array>
#include <string_view>

namespace Engine {

class QualitySettings {
public:
    static constexpr std::array<std::string_view, 3> kNames{"Low", "Medium", "High"};

    static int GetQualityLevel();
    // `applyExpensiveChanges`: changes that need the renderer's caches rebuilt may happen now.
    static void SetQualityLevel(int index, bool applyExpensiveChanges = true);
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);
    static bool shadows();
    static void SetShadows(bool on);
    // Back to High, no target, shadows on.
    static void Reset();
};

} // namespace Engine
