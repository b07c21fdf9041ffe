/*
 * Maps a curve's text name to its type, and a type with a progress to a blend weight; neither
 * function keeps state.
 */
#include "platform/anim/Curve.h"

#include <algorithm>

namespace Engine {

float CurveWeight(CurveType curve, float t) {
    // Unclamped, EaseOut would turn back past the end: t = 1.5 gives 0.75.
    t = std::clamp(t, 0.0f, 1.0f);
    switch (curve) {
        case CurveType::Linear: return t;
        case CurveType::Stepped: return t >= 1.0f ? 1.0f : 0.0f;
        case CurveType::EaseIn: return t * t;
        case CurveType::EaseOut: return 1.0f - (1.0f - t) * (1.0f - t);
        case CurveType::EaseInOut: return t * t * (3.0f - 2.0f * t);
    }
    // Reached only by a value outside the enumerators, which then blends linearly.
    return t;
}

std::optional<CurveType> ParseCurveType(std::string_view name) {
    // Matching is exact and case-sensitive, so "Linear" yields nullopt.
    if (name == "linear") return CurveType::Linear;
    if (name == "stepped") return CurveType::Stepped;
    if (name == "easeIn") return CurveType::EaseIn;
    if (name == "easeOut") return CurveType::EaseOut;
    if (name == "easeInOut") return CurveType::EaseInOut;
    return std::nullopt;
}

} // namespace Engine
