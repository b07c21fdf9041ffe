#pragma once
// Object state as JSON for the automation driver's dump and for debugging: the node format of
// templates (name, active, tag, layer, transform, components with their registered fields,
// children), references written as paths from the scene root.

#include "platform/engine/FieldCodec.h"

namespace Engine {

Json DumpObject(const GameObject& object);
// Every root of the active and the persistent scene.
Json DumpScenes();

} // namespace Engine
