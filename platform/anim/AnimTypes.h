#pragma once
// Registration of the animation layer's component types with the type registry.

namespace Engine {

// Registers "SkeletonAnimation". Safe to call more than once; call before loading templates.
void RegisterAnimTypes();

} // namespace Engine
