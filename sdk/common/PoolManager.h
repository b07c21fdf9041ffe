#pragma once
// PoolManager: pools of copies of scene template objects, keyed by group id and object id.
// The groups are set up on the manager's object (field "listPoolGroup"); on its first frame it
// makes each PoolObject's `amount` copies, inactive children of the manager at (1000, 1000, 1000).
//
//     GameObject* coin = PoolManager::INSTANCE->Activate(1, 7);   // active, or nullptr
//     coin->transform()->SetPosition(where);
//     ...
//     PoolManager::INSTANCE->Deactivate(1, 7, coin);              // back to the idle list
//
// Activate takes the first inactive idle copy; when there is none it makes a new copy from the
// PoolObject's template, so the pool only grows. A (group, id) that was never set up answers
// nullptr. Deactivate of an object that is not in use (returned twice, or never lent) is
// ignored with a log line, so no object is ever listed twice. Copies are never destroyed by
// the pool; one destroyed by someone else drops out of the lists.
//
// One instance, registered when it wakes and kept across scene loads; a second one (the
// scene holding it loaded again) destroys its own object. Main thread only.

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ServiceInstance.h"
#include "sdk/common/MultiKeyDictionary.h"
#include "sdk/common/PoolGroup.h"

#include <vector>

namespace KelvoCommon {

class PoolManager : public Engine::Behaviour, public Engine::ServiceInstance<PoolManager> {
public:
    using ObjectList = std::vector<Engine::Ref<Engine::GameObject>>;

    static inline Engine::RegisteredInstance<PoolManager> INSTANCE;

    std::vector<PoolGroup> listPoolGroup;
    // group id → object id → copies, idle and in use.
    MultiKeyDictionary<int, int, ObjectList> allListObject;
    MultiKeyDictionary<int, int, ObjectList> allListObjectActivate;

    template <class B>
    static void Reflect(B& b) {
        b.Field("listPoolGroup", &PoolManager::listPoolGroup);
    }

    void Awake() override;
    void Start() override;

    Engine::GameObject* Activate(int groupId, int id);
    void Deactivate(int groupId, int id, Engine::GameObject* ob);

private:
    // A copy of `ob` under the manager, inactive and idle; nullptr without a template.
    Engine::GameObject* MakeNewObject(int groupId, int id, Engine::GameObject* ob);
    const PoolObject* FindPoolObject(int groupId, int id) const;
};

} // namespace KelvoCommon
