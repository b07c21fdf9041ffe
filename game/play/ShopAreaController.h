#pragma once
// ShopAreaController: the showcase stage of the arena scene, on which the screens show one
// dinosaur model large (the character of an offered level, the player's dead dinosaur, the
// character being upgraded), greyed out while it is still locked. Every screen that shows a
// model calls HideAll() when it closes.
//
// One instance in the scene (Engine::ServiceInstance): a second one destroys its object.
// Instance() looks one up in the live scenes when none is registered. While a popup pauses the game (time scale below
// 0.1) the model keeps animating on unscaled time, so the stage stays alive behind paused screens.

#include "platform/anim/SkeletonMaterial.h"
#include "platform/anim/SkeletonMaterialCodec.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ServiceInstance.h"
#include "platform/engine/Transform.h"

#include <string>
#include <string_view>

namespace Dino {

class DinoController;
class SubCharactor;

class ShopAreaController : public Engine::Behaviour, public Engine::ServiceInstance<ShopAreaController> {
public:
    static constexpr const char* kAnimDie = "Die"; // played once, with the death effect

    Engine::Ref<Engine::GameObject> goContent;     // the stage
    Engine::Ref<Engine::GameObject> goUnlock;      // the model holder group
    Engine::Ref<Engine::GameObject> goFxDead;      // death effect, shown with "Die"
    Engine::Ref<Engine::Transform> tranDinoUnlock; // where the model is attached
    // The grey look applied over a model's own material when it carries no grey material.
    Engine::SkeletonMaterial shaderGrayScale = Engine::SkeletonMaterial::Grey();
    Engine::Ref<SubCharactor> subDinoUnlock; // the model on stage, or none

    template <class B>
    static void Reflect(B& b) {
        b.Field("goContent", &ShopAreaController::goContent)
            .Field("goUnlock", &ShopAreaController::goUnlock)
            .Field("goFxDead", &ShopAreaController::goFxDead)
            .Field("tranDinoUnlock", &ShopAreaController::tranDinoUnlock)
            .Field("shaderGrayScale", &ShopAreaController::shaderGrayScale)
            .Field("subDinoUnlock", &ShopAreaController::subDinoUnlock);
    }

    // Puts the model of character `id` (below 1000: the species' plain look) on stage playing
    // `animName` from its start, looping unless it is "Die". The same character stays on stage
    // (no new model is borrowed); the animation restarts.
    void ShowDinoUnlock(int id, std::string_view animName);
    // Greys the model on stage: fully desaturated in its own grey colour (`_grayMaterial`) when
    // it has one, else its usual material (`_originalMaterial`) seen through shaderGrayScale. A
    // grey colour of alpha 0 means the model has none.
    void SetGrayScale();
    // Removes the grey look of the model on stage, if any.
    void ClearGrayScale();
    // Hides the stage, the holder and the attachment point; gives the model back to its pool.
    void HideAll();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    // The scene's model pools, looked up on first use.
    DinoController* Pools();
    void GiveBackModel();

    Engine::Ref<DinoController> pools_;
};

} // namespace Dino
