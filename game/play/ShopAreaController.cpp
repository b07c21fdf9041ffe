/*
 * Keeps one borrowed dinosaur model on the showcase stage, held in subDinoUnlock. Showing a
 * character swaps the model through the DinoController pools only when the character changes, then
 * switches the stage objects on and restarts the animation; hiding switches them off and hands the
 * model back. The grey look is a material override on the model now on stage, so it must be
 * applied after the model is shown.
 */
#include "game/play/ShopAreaController.h"

#include "game/play/DinoController.h"
#include "game/play/ObjectActive.h"
#include "game/play/SubCharactor.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"

namespace Dino {

namespace {

constexpr float kPausedTimeScale = 0.1f; // below this the game counts as paused by a popup

} // namespace

void ShopAreaController::Awake() { RegisterInstance(); }

void ShopAreaController::OnDestroy() { UnregisterInstance(); }

DinoController* ShopAreaController::Pools() {
    if (!pools_) pools_ = Engine::FindObjectOfType<DinoController>(true);
    return pools_.Get();
}

// Clears the override before handing the model over, since a pooled model can be lent again and
// would otherwise turn up grey elsewhere. Without pools the model is only switched off.
void ShopAreaController::GiveBackModel() {
    SubCharactor* model = subDinoUnlock.Get();
    subDinoUnlock = nullptr;
    if (!model) return;
    if (model->_skeAnim) model->_skeAnim->ClearMaterialOverrides();
    if (DinoController* pools = Pools())
        pools->GiveBackDino(model);
    else
        model->gameObject()->SetActive(false);
}

void ShopAreaController::ShowDinoUnlock(int id, std::string_view animName) {
    const int characterId = DinoController::NormalisedId(id);
    SubCharactor* model = subDinoUnlock.Get();
    // The comparison uses the normalised id, so asking by species number for the model already on
    // stage does not borrow again.
    if (!model || model->id != characterId) {
        GiveBackModel();
        DinoController* pools = Pools();
        model = pools ? pools->BorrowDino(characterId) : nullptr;
        if (!model) {
            Engine::Log::Warning("ShopAreaController: no model for character " + std::to_string(characterId) +
                                 (pools ? "" : " (no DinoController in the scene)") + "; the stage stays empty");
            return;
        }
        Engine::Transform* t = model->transform();
        // The local pose is reset after parenting, so nothing from the model's last use shifts,
        // scales or turns it on the stage.
        t->SetParent(tranDinoUnlock.Get(), false);
        t->SetLocalPosition(glm::vec3(0.0f));
        t->SetLocalScale(glm::vec3(1.0f));
        t->SetLocalRotation(glm::quat(1, 0, 0, 0));
        model->gameObject()->SetActive(true);
        subDinoUnlock = model;
    }
    if (tranDinoUnlock) tranDinoUnlock->gameObject()->SetActive(true);
    SetActive(goUnlock, true);
    SetActive(goContent, true);

    const bool die = animName == kAnimDie;
    model->SetAnimTimeScale(1);
    if (model->_skeAnim) model->_skeAnim->SetAnimation(0, animName, !die);
    SetActive(goFxDead, die);
}

void ShopAreaController::SetGrayScale() {
    SubCharactor* model = subDinoUnlock.Get();
    if (!model || !model->_skeAnim) return;
    Engine::SkeletonMaterial grey;
    if (model->_grayMaterial.a > 0) {
        // The model's own grey: fully desaturated, in its grey colour.
        grey.grayscale = 1;
        grey.tint = model->_grayMaterial;
    } else {
        grey = shaderGrayScale;
        // Multiplying keeps the model's own tint visible through the shared grey: a channel of 0.5
        // under a grey of 0.8 gives 0.4.
        grey.tint *= model->_originalMaterial;
    }
    model->_skeAnim->SetMaterialOverride(grey);
}

void ShopAreaController::ClearGrayScale() {
    SubCharactor* model = subDinoUnlock.Get();
    if (model && model->_skeAnim) model->_skeAnim->ClearMaterialOverrides();
}

void ShopAreaController::HideAll() {
    SetActive(goContent, false);
    SetActive(goUnlock, false);
    if (tranDinoUnlock) tranDinoUnlock->gameObject()->SetActive(false);
    GiveBackModel();
}

void ShopAreaController::Update() {
    // At a scale of 0.1 or more this adds no time, so the animation is not advanced twice.
    if (Engine::Time::timeScale() >= kPausedTimeScale) return;
    if (!goUnlock || !goUnlock->activeInHierarchy()) return;
    SubCharactor* model = subDinoUnlock.Get();
    if (model && model->_skeAnim) model->_skeAnim->Advance(Engine::Time::unscaledDeltaTime());
}

} // namespace Dino
