/*
 * Lends dinosaur models out of per-id pools and takes them back. BorrowDino normalises the id,
 * builds the pool on first use and stamps the model with id and speed; GiveBackDino relies on that
 * stamped id to find the pool again.
 */
#include "game/play/DinoController.h"

#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Template.h"

#include <string>

namespace Dino {

namespace {

constexpr int kPoolAmountFirst = 2;

std::shared_ptr<const Engine::Template> LoadModelTemplate(int id) {
    if (auto found = Engine::Resources::Load<Engine::Template>("Dino/Dino" + std::to_string(id))) return found;
    Engine::Log::Warning("DinoController: no model Dino/Dino" + std::to_string(id) + ", using Dino/Dino1001");
    return Engine::Resources::Load<Engine::Template>("Dino/Dino1001");
}

} // namespace

// The remainder drops the look: 1003 and 2003 both give species 3 and read speeds[2], while 1000
// gives 0 and gets defaultSpeed.
float DinoController::SpeedOf(int characterId) const {
    const int species = characterId % 1000;
    if (species >= 1 && size_t(species) <= speeds.size()) return speeds[size_t(species) - 1];
    return defaultSpeed;
}

void DinoController::InitModelPools(const std::vector<int>& dinoIds) {
    // The lookup inserts an empty entry for a new id, which InitItemPool then fills; a repeated id
    // finds its pool and is skipped.
    for (int id : dinoIds)
        if (!dinoPools[NormalisedId(id)]) InitItemPool(id, kPoolAmountFirst);
}

void DinoController::InitItemPool(int dinoID, int amount) {
    const int id = NormalisedId(dinoID);
    auto asset = LoadModelTemplate(id);
    Engine::GameObject* go = Engine::GameObject::Create("Dino" + std::to_string(id) + "_Pool", transform());
    auto* pool = go->AddComponent<ZuSdk::ZuObjectPoolManager>();
    if (asset) pool->SetTemplate(asset);
    pool->amountFirst = amount;
    pool->Init();
    dinoPools[id] = pool;
}

SubCharactor* DinoController::BorrowDino(int dinoID) {
    const int id = NormalisedId(dinoID);
    if (!dinoPools[id]) InitItemPool(id, kPoolAmountFirst);
    Engine::GameObject* model = dinoPools[id]->BorrowObject();
    if (!model) return nullptr;
    auto* sub = model->GetComponent<SubCharactor>();
    if (!sub) {
        // The generated model templates carry only the skeleton; the game adds what it needs.
        sub = model->AddComponent<SubCharactor>();
        sub->_skeAnim = model->GetComponentInChildren<Engine::SkeletonAnimation>(true);
    }
    // This is the requested id even if the fallback template was loaded, so the model returns to
    // the pool it came from.
    sub->id = id;
    sub->speed = SpeedOf(id);
    return sub;
}

void DinoController::GiveBackDino(SubCharactor* dinoModel) {
    if (!dinoModel) return;
    auto it = dinoPools.find(dinoModel->id);
    if (it == dinoPools.end() || !it->second) return;
    // Restores the normal animation rate so that the next borrower does not inherit this one's.
    if (dinoModel->_skeAnim) dinoModel->_skeAnim->timeScale = 1;
    it->second->GiveBackObject(dinoModel->gameObject());
}

} // namespace Dino
