#pragma once
// Registers the render layer's component types with the TypeRegistry (Camera, SpriteRenderer,
// ShapeRenderer) so templates and scenes can use them. Call once at start-up, after
// RegisterEngineTypes; calling again is harmless.

namespace Engine {

void RegisterRenderTypes();

} // namespace Engine
