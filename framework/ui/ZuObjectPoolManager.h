#pragma once
// A growable pool of clones of one template object. Borrowing lends the first free clone (a
// linear scan from the front, so early entries are reused first) or makes a new one; the pool
// never refuses and never shrinks: clones are destroyed only with the pool's object.
//
// Set up either in a scene or template (fields "template", "hidePosition", "amountFirst"), or
// by code:
//     auto* go = Engine::GameObject::Create("Dino" + std::to_string(id) + "_Pool");
//     auto* pool = go->AddComponent<ZuSdk::ZuObjectPoolManager>();
//     pool->SetTemplate(Engine::Resources::Load<Engine::Template>("Dino/Dino" + std::to_string(id)));
//     pool->amountFirst = 2;
//     pool->Init();
// Clones are named after the template's clone name followed by a counter from 1 ("Enemy(Clone)4").
// Each clone carries a ZuObjectPoolItem (added when the template has none). A clone destroyed
// by someone else is skipped from then on. Main thread only.

#include "framework/ui/ZuObjectPoolItem.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Template.h"

#include <glm/glm.hpp>
#include <memory>
#include <vector>

namespace ZuSdk {

class ZuObjectPoolManager : public Engine::Behaviour {
public:
    Engine::Ref<Engine::GameObject> template_;       // "template": an object to clone
    std::vector<Engine::Ref<ZuObjectPoolItem>> pool; // every clone made, in creation order
    glm::vec3 hidePosition{0.0f};                    // world position of new clones
    int amountFirst = 0;                             // clones made in advance by Init()

    template <class B>
    static void Reflect(B& b) {
        b.Field("template", &ZuObjectPoolManager::template_)
            .Field("pool", &ZuObjectPoolManager::pool)
            .Field("hidePosition", &ZuObjectPoolManager::hidePosition)
            .Field("amountFirst", &ZuObjectPoolManager::amountFirst);
    }

    // Clones a template resource instead of an object; the pool keeps the template alive.
    void SetTemplate(std::shared_ptr<const Engine::Template> asset);
    void SetTemplate(Engine::GameObject* object);

    // Makes inactive clones until the pool holds amountFirst of them. Also run on the first frame.
    void Init();
    // Lends the first free clone or a new one, unchanged (normally inactive): the caller places
    // and activates it. nullptr only when there is no template (logged).
    Engine::GameObject* BorrowObject();
    // Lends like BorrowObject(); with `parent`, attaches the object at local position 0, scale 1
    // and rotation 0 and activates it. Returns the object's T, or nullptr when it has none.
    template <class T>
    T* BorrowObject(Engine::Transform* parent = nullptr) {
        Engine::GameObject* object = BorrowObject();
        if (!object) return nullptr;
        if (parent) AttachBorrowed(object, parent);
        return object->GetComponent<T>();
    }
    // Frees a lent object: marks it free, raises onGiveBack, deactivates it and attaches it to
    // the pool's object keeping its world position. Returning it twice is harmless; an object
    // without a ZuObjectPoolItem is refused with a log line.
    void GiveBackObject(Engine::GameObject* obj);
    // GiveBackObject for every lent clone, in creation order.
    void GiveBackAll();

    void Start() override;

private:
    ZuObjectPoolItem* CreateObject();
    static void AttachBorrowed(Engine::GameObject* object, Engine::Transform* parent);

    std::shared_ptr<const Engine::Template> templateAsset_;
    int count = 1; // naming counter
};

} // namespace ZuSdk
