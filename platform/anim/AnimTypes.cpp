/*
 * Binds SkeletonAnimation to its type name so that templates can refer to it.
 */
#include "platform/anim/AnimTypes.h"

#include "platform/anim/SkeletonAnimation.h"
#include "platform/engine/TypeRegistry.h"

namespace Engine {

void RegisterAnimTypes() { TypeRegistry::Register<SkeletonAnimation>("SkeletonAnimation"); }

} // namespace Engine
