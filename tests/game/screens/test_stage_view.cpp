// The view onto the showcase stage: its calls put a character on the stage, grey it and clear
// it, and what it shows is whatever stands on the stage, drawn in every frame of its animation.

#include "ScreensFixture.h"

#include "game/play/ShopAreaController.h"
#include "game/play/SubCharactor.h"
#include "game/screens/UIStageView.h"
#include "platform/render/DrawList.h"
#include "platform/render/FontLibrary.h"
#include "platform/render/RenderFrame.h"
#include "platform/render/ShapeBuilder.h"
#include "platform/render/TextCache.h"
#include "platform/render/TextureLibrary.h"
#include "platform/ui/RectTransform.h"

#include <gtest/gtest.h>

namespace DinoTest {
namespace {

TEST_F(ScreensFixture, StageViewShowsGreysAndClearsTheStage) {
    Dino::ShopAreaController* shop = Dino::ShopAreaController::Instance();
    ASSERT_NE(shop, nullptr);
    auto* go = Engine::GameObject::CreateWith<Engine::RectTransform>("View");
    auto* view = go->AddComponent<Dino::UIStageView>();
    EXPECT_EQ(view->ShownId(), 0);

    view->Show(5, "Move"); // a bare species: its plain look
    EXPECT_EQ(view->ShownId(), 1005);
    Dino::SubCharactor* model = shop->subDinoUnlock.Get();
    ASSERT_NE(model, nullptr);
    EXPECT_FALSE(model->_skeAnim->HasMaterialOverride());
    view->SetGray(true);
    EXPECT_TRUE(model->_skeAnim->HasMaterialOverride());
    view->Show(1005, "Idle"); // the same character again: kept, in colour
    EXPECT_EQ(shop->subDinoUnlock.Get(), model);
    EXPECT_FALSE(model->_skeAnim->HasMaterialOverride());
    view->SetGray(true);
    view->SetGray(false);
    EXPECT_FALSE(model->_skeAnim->HasMaterialOverride());

    // Another screen puts a character on the stage: the view shows it too.
    shop->ShowDinoUnlock(2003, "Die");
    EXPECT_EQ(view->ShownId(), 2003);
    view->Hide();
    EXPECT_EQ(view->ShownId(), 0);
    EXPECT_EQ(shop->subDinoUnlock.Get(), nullptr);
}

// The stage's model comes from the shared pose cache once it has played a while; those poses
// keep their triangles in a shared list, which the view draws too.
TEST_F(ScreensFixture, StageViewDrawsTheModelInEveryFrameOfItsAnimation) {
    auto* go = Engine::GameObject::CreateWith<Engine::RectTransform>("View");
    dynamic_cast<Engine::RectTransform*>(go->transform())->sizeDelta = {520, 520};
    auto* view = go->AddComponent<Dino::UIStageView>();
    view->Show(8, "Move");
    Engine::FontLibrary fonts;
    Engine::TextCache text(fonts);
    Engine::TextureLibrary textures;
    Engine::ShapeBuilder shapes;
    for (int frame = 0; frame < 20; ++frame) {
        SCOPED_TRACE(frame);
        Frames(1);
        Engine::DrawList list;
        Engine::RenderFrame render{list, shapes, text, textures, {1080, 1920}};
        const Engine::AffineMap map;
        Engine::UiDrawContext ctx{render, map, Engine::SortKey{}};
        view->Populate(ctx);
        list.Finish();
        EXPECT_GT(list.triangleCount(), 100u);
    }
    view->Hide();
}

} // namespace
} // namespace DinoTest
