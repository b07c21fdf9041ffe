#pragma once
// The SDK's names for the engine's readable type names (platform/engine/TypeName.h).

#include "platform/engine/TypeName.h"

namespace KelvoCommon {

using Engine::ClassName;
using Engine::FullTypeName;

} // namespace KelvoCommon
