#pragma once
// Easing curves: map the linear progress t of a tween (0 at its start, 1 at its end) to the
// interpolation parameter. Every curve returns exactly 0 at t <= 0 and exactly 1 at t >= 1,
// so a finished tween lands exactly on its end value. Back and Elastic overshoot (values
// below 0 or above 1 in between); the others stay within [0, 1].

#include <span>
#include <string_view>

namespace Engine {

enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InSine,
    OutSine,
    InOutSine,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

// The eased parameter for progress t; t outside [0, 1] is clamped.
float EaseValue(Ease ease, float t);

// Every curve, in declaration order (for menus, data validation and tests).
std::span<const Ease> AllEases();

// The enumerator's name without the prefix, e.g. "InOutBack"; "?" for an invalid value.
std::string_view EaseName(Ease ease);

} // namespace Engine
