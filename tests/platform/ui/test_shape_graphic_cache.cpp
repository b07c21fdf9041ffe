// Kept tessellations of UI shapes: what a frame draws from them equals a fresh tessellation
// after any change, and only a change of the shape, its rectangle, fill, opacity or the
// canvas's scale tessellates again (a panel that moves only moves the kept triangles).

#include "UiTestSupport.h"
#include "tests/support/SameVertices.h"
#include "platform/ui/ShapeGraphic.h"

#include <cmath>
#include <functional>
#include <vector>

using namespace Engine;

namespace {

// Draws a shape through a UI canvas and checks that its kept triangles stay true to its state.
// NewShape builds one standard shape, and Drawn rebuilds the draw list and hands back its
// vertices. The test draws a shape once, applies one change from a table, draws again and compares
// the tessellation count with the table. It then copies the changed state to a new shape, hides
// the first and expects equal vertices from the new one under the same canvas and group.
class ShapeGraphicCache : public UiTest::UiFixture {
protected:
    ShapeGraphic* NewShape(Transform* parent) {
        GameObject* go = NewRect("Shape", parent, {40, -20}, {300, 120});
        auto* s = go->AddComponent<ShapeGraphic>();
        s->shape = ShapeKind::RoundedRect;
        s->cornerRadius = 24;
        s->outlineWidth = 6;
        s->dropOffset = {0, -8};
        return s;
    }
    // The vertices are copied into a vector, so one draw can still be compared after the next
    // BuildDrawList.
    std::vector<SDL_Vertex> Drawn() {
        render->BuildDrawList();
        const auto v = render->drawList().vertices();
        return {v.begin(), v.end()};
    }
};

} // namespace

using TestSupport::SameVertices;

TEST_F(ShapeGraphicCache, AChangeDrawsWhatAFreshTessellationDraws) {
    struct Case {
        const char* what;
        std::function<void(ShapeGraphic&, CanvasGroup&)> change;
        // True when the change must raise the count from 1 to 2, false when the kept triangles
        // must serve again.
        bool tessellates;
    };
    auto rt = [](ShapeGraphic& s) { return static_cast<RectTransform*>(s.transform()); };
    const std::vector<Case> cases = {
        {"nothing", [](ShapeGraphic&, CanvasGroup&) {}, false},
        {"moved",
         [&](ShapeGraphic& s, CanvasGroup&) {
             rt(s)->SetAnchoredPosition({-200, 300});
         },
         false},
        {"colour", [](ShapeGraphic& s, CanvasGroup&) { s.ShapeStyle::color = Color(0.2f, 0.6f, 0.1f, 1); }, true},
        {"outline colour", [](ShapeGraphic& s, CanvasGroup&) { s.outlineColor = Color(1, 0, 0, 1); }, true},
        {"graphic opacity", [](ShapeGraphic& s, CanvasGroup&) { s.Graphic::color.a = 0.5f; }, true},
        {"group alpha", [](ShapeGraphic&, CanvasGroup& g) { g.alpha = 0.4f; }, true},
        {"size",
         [&](ShapeGraphic& s, CanvasGroup&) {
             rt(s)->sizeDelta = {200, 200};
         },
         true},
        {"fill", [](ShapeGraphic& s, CanvasGroup&) { s.fillAmount = 0.3f; }, true},
        {"kind", [](ShapeGraphic& s, CanvasGroup&) { s.shape = ShapeKind::Ellipse; }, true},
        {"scaled",
         [](ShapeGraphic& s, CanvasGroup&) {
             s.transform()->SetLocalScale({2, 1, 1});
         },
         true},
        {"rotated",
         [](ShapeGraphic& s, CanvasGroup&) {
             s.transform()->SetLocalEulerAngles({0, 0, 20});
         },
         true},
    };
    Canvas* canvas = NewCanvas("HUD", 0);
    auto* group = canvas->gameObject()->AddComponent<CanvasGroup>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The group is shared by the cases, so the 0.4 left by the group alpha case must not reach
        // the cases after it.
        group->alpha = 1;
        ShapeGraphic* s = NewShape(canvas->transform());
        Drawn();
        ASSERT_EQ(s->tessellations(), 1u);
        c.change(*s, *group);
        const auto drawn = Drawn();
        EXPECT_EQ(s->tessellations(), c.tessellates ? 2u : 1u);
        // A fresh graphic of the same fields in the same place, drawn alone.
        ShapeGraphic* fresh = NewShape(canvas->transform());
        // The cast assigns only the ShapeStyle part. Graphic has a color of its own, so that one
        // and fillAmount are carried over separately.
        static_cast<ShapeStyle&>(*fresh) = static_cast<const ShapeStyle&>(*s);
        fresh->Graphic::color = s->Graphic::color;
        fresh->fillAmount = s->fillAmount;
        RectTransform* from = rt(*s);
        RectTransform* to = rt(*fresh);
        to->sizeDelta = from->sizeDelta;
        to->SetAnchoredPosition(from->anchoredPosition());
        to->SetLocalScale(from->localScale());
        to->SetLocalRotation(from->localRotation());
        // Drawn returns the vertices of the whole canvas, so with both shapes active the
        // comparison would see two shapes against one.
        s->gameObject()->SetActive(false);
        EXPECT_TRUE(SameVertices(drawn, Drawn()));
        fresh->gameObject()->SetActive(false);
    }
}
