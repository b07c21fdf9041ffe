/*
 * Lends clones of a template and takes them back. CreateObject makes them, either ahead of time
 * for Init or when BorrowObject finds none free, and lists each in pool. The isUsing flag of a
 * clone's ZuObjectPoolItem decides whether it can be lent, not its active state or its parent.
 * GiveBackObject clears the flag, tells the listeners and then hides the clone under the pool's
 * object. A template has to be set before the first clone is made.
 */
#include "framework/ui/ZuObjectPoolManager.h"

#include "framework/services/ZuCommon.h"
#include "platform/engine/Instantiate.h"
#include "platform/engine/Log.h"

namespace ZuSdk {

void ZuObjectPoolManager::SetTemplate(std::shared_ptr<const Engine::Template> asset) {
    // Each overload clears the other's source, so the last call decides what is cloned. Clones
    // already in the pool stay as they are.
    templateAsset_ = std::move(asset);
    template_.Reset();
}

void ZuObjectPoolManager::SetTemplate(Engine::GameObject* object) {
    template_ = object;
    templateAsset_.reset();
}

void ZuObjectPoolManager::Start() { Init(); }

void ZuObjectPoolManager::Init() {
    // Compares the size of the list, so Start running after a manual Init adds nothing once
    // amountFirst entries exist.
    while (static_cast<int>(pool.size()) < amountFirst) {
        ZuObjectPoolItem* item = CreateObject();
        // Without a template the list never grows, so going on would loop forever.
        if (!item) return;
        item->gameObject()->SetActive(false);
    }
}

ZuObjectPoolItem* ZuObjectPoolManager::CreateObject() {
    Engine::GameObject* clone = nullptr;
    if (templateAsset_) {
        clone = Engine::Instantiate(*templateAsset_, hidePosition, templateAsset_->prototype().transform()->rotation(),
                                    transform());
    } else if (Engine::GameObject* original = template_.Get()) {
        clone = Engine::Instantiate(*original, transform());
        // This form of Instantiate is given only a parent, so position and rotation are set
        // afterwards.
        clone->transform()->SetPosition(hidePosition);
        clone->transform()->SetRotation(original->transform()->rotation());
    } else {
        Engine::Log::Error("ZuObjectPoolManager \"" + name() + "\": no template set; nothing to lend");
        return nullptr;
    }
    clone->SetName(clone->name() + std::to_string(count));
    ++count;
    ZuObjectPoolItem* item = clone->GetComponent<ZuObjectPoolItem>();
    if (!item) item = clone->AddComponent<ZuObjectPoolItem>();
    item->isUsing = false;
    pool.emplace_back(item);
    // Every object of the pool may come home at once: taking one back must not allocate.
    size_t away = 0;
    for (const Engine::Ref<ZuObjectPoolItem>& entry : pool)
        if (ZuObjectPoolItem* other = entry.Get(); other && other->transform()->parent() != transform()) ++away;
    // The new clone is already among the children. With 3 children and 2 clones lent out under
    // other parents, room is made for 5.
    gameObject()->ReserveChildren(gameObject()->childCount() + away);
    return item;
}

Engine::GameObject* ZuObjectPoolManager::BorrowObject() {
    for (const Engine::Ref<ZuObjectPoolItem>& entry : pool) {
        ZuObjectPoolItem* item = entry.Get();
        if (item && !item->isUsing && !item->IsDestroyPending()) {
            item->isUsing = true;
            return item->gameObject();
        }
    }
    ZuObjectPoolItem* item = CreateObject();
    if (!item) return nullptr;
    item->isUsing = true;
    return item->gameObject();
}

void ZuObjectPoolManager::AttachBorrowed(Engine::GameObject* object, Engine::Transform* parent) {
    ZuCommon::SetParent(object->transform(), parent, false);
}

void ZuObjectPoolManager::GiveBackObject(Engine::GameObject* obj) {
    if (!obj) return;
    ZuObjectPoolItem* item = obj->GetComponent<ZuObjectPoolItem>();
    if (!item) {
        Engine::Log::Error("ZuObjectPoolManager \"" + name() + "\": \"" + obj->name() +
                           "\" is not a pooled object; not taken back");
        return;
    }
    item->isUsing = false;
    item->onGiveBack.Invoke();
    obj->SetActive(false);
    obj->transform()->SetParent(transform(), true);
}

void ZuObjectPoolManager::GiveBackAll() {
    // By index: a give-back listener may borrow, which can append to the list.
    for (size_t i = 0; i < pool.size(); ++i) {
        ZuObjectPoolItem* item = pool[i].Get();
        // Clones that are already free are skipped, so their listeners are not called again.
        if (item && item->isUsing) GiveBackObject(item->gameObject());
    }
}

} // namespace ZuSdk
