/*
 * Lends out copies of template objects and takes them back, moving each between an idle list and
 * an in-use list filed under the same two ids. Start fills the idle lists, Activate moves a copy
 * to the in-use list, and Deactivate moves it back. The lists hold handles, and Activate clears
 * dead ones from the lists it is about to use.
 */
#include "sdk/common/PoolManager.h"

#include "platform/engine/Instantiate.h"
#include "platform/engine/Log.h"

#include <algorithm>
#include <string>

namespace KelvoCommon {
namespace {

const glm::vec3 kParkedPosition{1000.0f, 1000.0f, 1000.0f};

std::string Key(int groupId, int id) { return "(" + std::to_string(groupId) + ", " + std::to_string(id) + ")"; }

void DropDestroyed(PoolManager::ObjectList& list) {
    std::erase_if(list, [](const Engine::Ref<Engine::GameObject>& o) { return !o; });
}

} // namespace

void PoolManager::Awake() {
    if (!RegisterInstance()) return;
    Engine::DontDestroyOnLoad(gameObject());
}

void PoolManager::Start() {
    if (!IsRegistered()) return;
    for (const PoolGroup& group : listPoolGroup)
        for (const PoolObject& item : group.listPoolObject)
            for (int i = 0; i < item.amount; ++i) MakeNewObject(group.id, item.id, item.ob.Get());
}

Engine::GameObject* PoolManager::MakeNewObject(int groupId, int id, Engine::GameObject* ob) {
    if (!ob) {
        Engine::Log::Error("PoolManager: the pool object " + Key(groupId, id) + " has no template; nothing made");
        return nullptr;
    }
    Engine::GameObject* copy = Engine::Instantiate(*ob, transform());
    copy->transform()->SetPosition(kParkedPosition);
    copy->transform()->SetRotation(glm::quat(1, 0, 0, 0));
    // Activate counts on the new copy being last in this list, because it takes it off again with
    // pop_back.
    allListObject[groupId][id].push_back(copy);
    copy->SetActive(false);
    return copy;
}

Engine::GameObject* PoolManager::Activate(int groupId, int id) {
    // Asked first because operator[] would create an empty list for ids that have none.
    if (!allListObject.ContainsKey(groupId, id)) return nullptr;
    ObjectList& idle = allListObject[groupId][id];
    // The search below dereferences each handle, so destroyed copies must be gone by then.
    DropDestroyed(idle);
    auto free = std::find_if(idle.begin(), idle.end(), [](const Engine::Ref<Engine::GameObject>& o) {
        return !o->activeSelf() && !o->IsDestroyPending();
    });
    Engine::GameObject* object = nullptr;
    if (free != idle.end()) {
        object = free->Get();
        idle.erase(free);
    } else {
        // With amount 2 and both copies lent, a third call makes another; once all are returned,
        // the idle list holds three.
        const PoolObject* item = FindPoolObject(groupId, id);
        if (!item) return nullptr;
        // This appends to the vector idle refers to and may reallocate it: idle stays valid, but
        // the iterator free does not.
        object = MakeNewObject(groupId, id, item->ob.Get());
        if (!object) return nullptr;
        idle.pop_back(); // the new copy, listed idle by MakeNewObject
    }
    object->SetActive(true);
    ObjectList& inUse = allListObjectActivate[groupId][id];
    DropDestroyed(inUse);
    inUse.push_back(object);
    return object;
}

void PoolManager::Deactivate(int groupId, int id, Engine::GameObject* ob) {
    ObjectList* inUse = allListObjectActivate.ContainsKey(groupId, id) ? &allListObjectActivate[groupId][id] : nullptr;
    auto it =
        inUse ? std::find(inUse->begin(), inUse->end(), Engine::Ref<Engine::GameObject>(ob)) : ObjectList::iterator{};
    // The null test on inUse must precede the comparison, since it is then an iterator that
    // belongs to no list.
    if (!ob || !inUse || it == inUse->end()) {
        Engine::Log::Warning("PoolManager: Deactivate " + Key(groupId, id) + " of " +
                             (ob ? "'" + ob->name() + "'" : std::string("no object")) +
                             ", which is not in use there; ignored");
        return;
    }
    // The copy keeps its last position and rotation, as only MakeNewObject parks one, so a
    // borrower has to place what it gets.
    ob->SetActive(false);
    inUse->erase(it);
    allListObject[groupId][id].push_back(ob);
}

const PoolObject* PoolManager::FindPoolObject(int groupId, int id) const {
    for (const PoolGroup& group : listPoolGroup)
        if (group.id == groupId)
            for (const PoolObject& item : group.listPoolObject)
                if (item.id == id) return &item;
    return nullptr;
}

} // namespace KelvoCommon
