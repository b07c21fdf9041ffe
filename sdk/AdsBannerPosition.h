#pragma once
// Where a banner goes. Only Top and Bottom have an effect; the others leave the choice as it was.

namespace Kelvo {

enum class AdsBannerPosition {
    Top = 0,
    Bottom = 1,
    TopLeft = 2,
    TopRight = 3,
    BottomLeft = 4,
    BottomRight = 5,
    Center = 6
};

} // namespace Kelvo
