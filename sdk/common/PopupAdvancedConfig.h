#pragma once
// How a BasePopup scales its body in and out (seconds of unscaled time).

namespace KelvoCommon {

struct PopupAdvancedConfig {
    bool animScaleWhenShow = true;
    bool animScaleWhenClose = true;
    float timeAnimScaleShow = 0.3f;
    float timeAnimScaleClose = 0.2f;
};

} // namespace KelvoCommon
