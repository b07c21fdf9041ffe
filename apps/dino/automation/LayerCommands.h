#pragma once
// Automation over the layer controller (ZuLayerController):
//   click LAYER/PATH               presses the object at PATH inside the layer by injecting a
//                                  pointer at its screen position through the input system; it
//                                  fails unless the click reached that object (so a hidden or
//                                  covered button cannot be clicked)
//   waitfor layer NAME [TIMEOUT]   waits (default 10 s of frame time) until the layer is shown
//                                  and its opening animation has ended
//   expect layer NAME              the layer is shown now
//   expect text LAYER/PATH "TEXT"  the Text at PATH reads TEXT exactly
//   expect active LAYER/PATH true|false   the object is active in the hierarchy, or not
// LAYER (and NAME) is a layer's object name ("LDemoPopup_2") or the name it was opened by, its
// class name ("LDemoPopup": the highest such layer, as ZuLayerController::GetLayer finds it).
// PATH is a path of child names from the layer's root; empty means the root.
// The dump section "layers" lists the shown layers per position in stack order, each with its
// object name, key, sorting order, whether it takes input, its texts and its active buttons;
// "loading" (the overlay is up) and "toasts": the toast views on screen, oldest first, each with
// its shown (translated) text, the content it was given, its type, whether it is leaving and the
// contents queued behind it.

#include <string>

namespace Engine {
class GameObject;
}

namespace Dino {

class CommandRegistry;
class StateDump;

void AddLayerCommands(CommandRegistry& registry, StateDump& dump);

// The object under `under` (itself included) whose scene path is `path`, or nullptr.
Engine::GameObject* FindByScenePath(Engine::GameObject& under, const std::string& path);

// The object "LAYER[/PATH]" names in a shown layer (the layer's root without a path), or
// nullptr with `why` set.
Engine::GameObject* ResolveLayerTarget(const std::string& target, std::string& why);

} // namespace Dino
