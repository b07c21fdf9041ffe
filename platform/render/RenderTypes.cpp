/*
 * Pairs each of three component classes with the string it is registered under, which is the
 * class's own name.
 */
#include "platform/render/RenderTypes.h"

#include "platform/engine/TypeRegistry.h"
#include "platform/render/Camera.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/render/SpriteRenderer.h"

namespace Engine {

void RegisterRenderTypes() {
    TypeRegistry::Register<Camera>("Camera");
    TypeRegistry::Register<SpriteRenderer>("SpriteRenderer");
    TypeRegistry::Register<ShapeRenderer>("ShapeRenderer");
}

} // namespace Engine
