#include "platform/engine/Object.h"

#include <cassert>
#include <vector>

namespace Engine {
namespace {

struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
};

struct ObjectTable {
    std::vector<Slot> slots = std::vector<Slot>(1); // slot 0 stays empty: the null id
    std::vector<uint32_t> free;
    size_t live = 0;
};

// Never destroyed: objects held by other statics (cached templates) outlive any local static.
ObjectTable& Table() {
    static ObjectTable* table = new ObjectTable();
    return *table;
}

} // namespace

Object::Object() {
    ObjectTable& t = Table();
    uint32_t index;
    if (!t.free.empty()) {
        index = t.free.back();
        t.free.pop_back();
    } else {
        index = static_cast<uint32_t>(t.slots.size());
        t.slots.emplace_back();
    }
    t.slots[index].object = this;
    id_ = ObjectId{index, t.slots[index].generation};
    ++t.live;
}

Object::~Object() {
    ObjectTable& t = Table();
    Slot& slot = t.slots[id_.index];
    assert(slot.object == this);
    slot.object = nullptr;
    if (++slot.generation == 0) slot.generation = 1; // zero would read as "never used"
    t.free.push_back(id_.index);
    --t.live;
}

Object* Object::Resolve(ObjectId id) {
    if (id.index == 0) return nullptr;
    const ObjectTable& t = Table();
    if (id.index >= t.slots.size()) return nullptr;
    const Slot& slot = t.slots[id.index];
    return slot.generation == id.generation ? slot.object : nullptr;
}

size_t Object::LiveCount() { return Table().live; }

} // namespace Engine
