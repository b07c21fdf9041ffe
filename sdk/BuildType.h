#pragma once
// The kind of build, which chooses the splash's logo and background.

namespace Kelvo {

enum class BuildType { CASUAL = 1, HYPER = 2, PUBLISH = 3 };

} // namespace Kelvo
