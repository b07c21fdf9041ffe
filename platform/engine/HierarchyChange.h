#pragma once
// Where the shape of a scene changed: an object attached, moved to another parent or among its
// siblings, activated or deactivated, or freed; a component added, enabled, disabled or freed.
// The engine reports each change at the object it happened on (for a move, at the old parent
// and at the object in its new place) to one listener, so that caches of what a walk over a
// subtree finds (the UI pass's graphics per canvas) can be dropped for that subtree alone.
// Every report also advances a generation number: what a walk up the hierarchy found (a
// canvas's enclosing canvases, the groups above it) stays valid while the number is the same.
// Main thread only.

#include <cstdint>

namespace Engine {

class GameObject;

using HierarchyListener = void (*)(const GameObject& where);

// Replaces the listener (nullptr: none).
void SetHierarchyListener(HierarchyListener listener);
void NoteHierarchyChange(const GameObject& where);
// Advances with every report; never 0.
uint64_t HierarchyGeneration();

} // namespace Engine
