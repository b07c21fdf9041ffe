#pragma once
// How a keyframed value travels from one key to the next. The curve belongs to the earlier key.

#include <optional>
#include <string_view>

namespace Engine {

enum class CurveType {
    Linear,    // constant speed
    Stepped,   // holds the key's value until the next key
    EaseIn,    // starts slowly (quadratic)
    EaseOut,   // ends slowly (quadratic)
    EaseInOut, // slow at both ends (smoothstep)
};

// The interpolation weight for progress t in [0, 1] between two keys (clamped). Every curve
// gives 0 at t = 0; Stepped gives 0 until t reaches 1.
float CurveWeight(CurveType curve, float t);

// "linear", "stepped", "easeIn", "easeOut", "easeInOut"; nullopt for anything else.
std::optional<CurveType> ParseCurveType(std::string_view name);

} // namespace Engine
