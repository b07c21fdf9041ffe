#include "platform/engine/HierarchyChange.h"

namespace Engine {
namespace {

HierarchyListener g_listener = nullptr;

} // namespace

void SetHierarchyListener(HierarchyListener listener) { g_listener = listener; }

void NoteHierarchyChange(const GameObject& where) {
    if (g_listener) g_listener(where);
}

} // namespace Engine
