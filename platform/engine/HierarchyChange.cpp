#include "platform/engine/HierarchyChange.h"

namespace Engine {
namespace {

HierarchyListener g_listener = nullptr;
uint64_t g_generation = 1;

} // namespace

void SetHierarchyListener(HierarchyListener listener) { g_listener = listener; }

void NoteHierarchyChange(const GameObject& where) {
    ++g_generation;
    if (g_listener) g_listener(where);
}

uint64_t HierarchyGeneration() { return g_generation; }

} // namespace Engine
