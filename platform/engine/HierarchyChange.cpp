/*
 * Stamps objects with a growing generation number, so that the result of an upward walk can be
 * checked later by comparing stamps along the same path.
 */
#include "platform/engine/HierarchyChange.h"

#include "platform/engine/GameObject.h"

namespace Engine {
namespace {

HierarchyListener g_listener = nullptr;
uint64_t g_generation = 1;

} // namespace

void SetHierarchyListener(HierarchyListener listener) { g_listener = listener; }

void NoteHierarchyChange(const GameObject& where) {
    where.lastHierarchyChange_ = ++g_generation;
    if (g_listener) g_listener(where);
}

uint64_t HierarchyGeneration() { return g_generation; }

bool PathUnchangedSince(const GameObject& from, const GameObject* through, uint64_t generation) {
    for (const GameObject* go = &from; go; go = go->parentObject()) {
        if (go->lastHierarchyChange() > generation) return false;
        if (go == through) return true;
    }
    // The root was reached without meeting `through`, which is a success only when none was asked
    // for.
    return through == nullptr;
}

} // namespace Engine
