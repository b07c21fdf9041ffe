/*
 * Keeps counts in one process-wide map, by kind and then by name.
 */
#include "platform/engine/Journal.h"

namespace Engine {
namespace {

Journal::Counts& Data() {
    static Journal::Counts counts;
    return counts;
}

} // namespace

void Journal::Count(std::string_view kind, std::string_view name) {
    auto& byName = Data()[std::string(kind)];
    auto it = byName.find(name);
    // The name is turned into a string only when it is new. Its entry starts at 0, so the first
    // call leaves 1.
    if (it == byName.end()) it = byName.emplace(std::string(name), 0).first;
    ++it->second;
}

int Journal::Get(std::string_view kind, std::string_view name) {
    // Looked up with find, so that asking for an unknown kind adds no entry.
    const auto k = Data().find(kind);
    if (k == Data().end()) return 0;
    const auto n = k->second.find(name);
    return n == k->second.end() ? 0 : n->second;
}

const Journal::Counts& Journal::All() { return Data(); }

void Journal::Reset() { Data().clear(); }

} // namespace Engine
