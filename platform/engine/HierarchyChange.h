#pragma once
// Where the shape of a scene changed: an object attached, moved to another parent or among its
// siblings, activated or deactivated, or freed; a component added, enabled, disabled or freed.
// The engine reports each change at the object it happened on (for a move, at the old parent
// and at the object in its new place) to one listener, so that caches of what a walk over a
// subtree finds (the UI pass's graphics per canvas) can be dropped for that subtree alone.
// Every report also advances a generation number and stamps the object it names with it. What
// a walk up the hierarchy found (a canvas's enclosing canvas, the groups above it) stays valid
// while no object on that path carries a newer stamp: every change that can alter such a
// path (a move, a component added, enabled, disabled or freed) is reported at an object on it,
// and a subtree attached under a new parent is reported at that parent. So respawns elsewhere
// in the scene, which change the hierarchy every frame, do not send every canvas walking again.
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
// Whether no change was reported, after `generation`, at `from` or any object above it up to
// and including `through` (nullptr: up to its root). False when `through` is not above `from`
// any more. Pointers along the way are compared, never followed past the live parents.
bool PathUnchangedSince(const GameObject& from, const GameObject* through, uint64_t generation);

} // namespace Engine
