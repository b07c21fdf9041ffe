/*
 * Keeps one shared list of component handles and purges the dead ones at the start of each public
 * call, so no separate cleanup is needed.
 */
#include "framework/services/ZuSafeArea.h"

#include <algorithm>

namespace ZuSdk {
namespace {

std::vector<Engine::Ref<Engine::Component>>& List() {
    static std::vector<Engine::Ref<Engine::Component>> list;
    return list;
}

void DropDead() {
    auto& list = List();
    list.erase(std::remove_if(list.begin(), list.end(), [](const auto& r) { return !r; }), list.end());
}

} // namespace

// This is the shared list itself, not a copy: adding, removing or calling areas again can
// invalidate iterators a caller still holds.
const std::vector<Engine::Ref<Engine::Component>>& ZuSafeArea::areas() {
    DropDead();
    return List();
}

void ZuSafeArea::AddArea(Engine::Component* ar) {
    DropDead();
    if (!ar) return;
    auto& list = List();
    if (std::find(list.begin(), list.end(), Engine::Ref<Engine::Component>(ar)) == list.end()) list.emplace_back(ar);
}

void ZuSafeArea::RemoveArea(Engine::Component* ar) {
    DropDead();
    if (!ar) return;
    auto& list = List();
    const Engine::Ref<Engine::Component> target(ar);
    list.erase(std::remove(list.begin(), list.end(), target), list.end());
}

} // namespace ZuSdk
