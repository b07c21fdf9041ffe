/*
 * Draws the shared showcase model inside a UI rectangle. Show, SetGray and Hide forward to the
 * ShopAreaController instance, so what one view does shows in the others, while Populate reads
 * whatever model is on the stage at draw time. The measured box is cached per view.
 */
#include "game/screens/UIStageView.h"

#include "game/play/ShopAreaController.h"
#include "game/play/SubCharactor.h"
#include "platform/engine/GameObject.h"
#include "platform/render/SkeletonDrawing.h"

#include <algorithm>

namespace Dino {
namespace {

// Null without a stage, without a model, or while the model is inactive in the hierarchy.
SubCharactor* ModelOnStage() {
    ShopAreaController* shop = ShopAreaController::Instance();
    SubCharactor* model = shop ? shop->subDinoUnlock.Get() : nullptr;
    return model && model->gameObject()->activeInHierarchy() ? model : nullptr;
}

} // namespace

void UIStageView::Show(int id, std::string_view animName) {
    ShopAreaController* shop = ShopAreaController::Instance();
    if (!shop) return;
    shop->ShowDinoUnlock(id, animName);
    // Show ends in full colour, so SetGray(true) has to come after it.
    shop->ClearGrayScale();
}

void UIStageView::SetGray(bool gray) {
    ShopAreaController* shop = ShopAreaController::Instance();
    if (!shop) return;
    if (gray)
        shop->SetGrayScale();
    else
        shop->ClearGrayScale();
}

void UIStageView::Hide() {
    if (ShopAreaController* shop = ShopAreaController::Instance()) shop->HideAll();
}

int UIStageView::ShownId() const {
    const SubCharactor* model = ModelOnStage();
    return model ? model->id : 0;
}

void UIStageView::Populate(Engine::UiDrawContext& ctx) {
    SubCharactor* model = ModelOnStage();
    Engine::SkeletonAnimation* skeleton = model ? model->_skeAnim.Get() : nullptr;
    if (!skeleton) return;
    if (boundsId_ != model->id) {
        // On failure boundsId_ stays unchanged, so the next draw measures again.
        if (!Engine::SkeletonMeshBounds(skeleton->CurrentMesh(), boundsMin_, boundsMax_)) return;
        boundsId_ = model->id;
    }
    const Engine::UiRect r = rect();
    const glm::vec2 size = r.max - r.min, box = boundsMax_ - boundsMin_;
    if (size.x <= 0 || size.y <= 0 || box.x <= 0 || box.y <= 0) return;
    // The tighter axis decides: a 200 by 300 rectangle and a 4 by 5 box give min(50, 60) = 50, and
    // fill 0.9 makes it 45.
    const float s = std::clamp(fill, 0.0f, 1.0f) * std::min(size.x / box.x, size.y / box.y);
    // Mirrored models are mirrored about their origin, so their box is too.
    const float centreX = 0.5f * (boundsMin_.x + boundsMax_.x) * (skeleton->FlipX() ? -1.0f : 1.0f);
    // Places the model's origin so that the scaled box's centre, not the origin, lands on the
    // rectangle's centre.
    const glm::vec2 origin(r.center().x - s * centreX, r.center().y - s * 0.5f * (boundsMin_.y + boundsMax_.y));
    const Engine::AffineMap modelToScreen(ctx.map.Map(origin), ctx.map.axisX() * s, ctx.map.axisY() * s);
    Engine::DrawSkeletonMeshMapped(ctx.frame, *skeleton, modelToScreen, ctx.key, color.WithAlpha(color.a * ctx.alpha));
}

} // namespace Dino
