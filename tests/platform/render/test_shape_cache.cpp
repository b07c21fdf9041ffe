// Kept tessellations of arena shapes: what a frame draws from them equals a fresh
// tessellation after any change, and only a change of shape, colour or placement axes
// tessellates again (moving only moves the kept triangles).

#include "RenderTestSupport.h"
#include "tests/support/SameVertices.h"

#include "platform/render/ShapeRenderer.h"

#include <functional>
#include <string>
#include <vector>

using namespace Engine;

namespace {

class ShapeCache : public RenderTest::RenderFixture {
protected:
    ShapeRenderer* NewShape(const char* name) {
        auto* go = GameObject::Create(name);
        go->transform()->SetPosition({1, 0, 2});
        auto* s = go->AddComponent<ShapeRenderer>();
        s->facing = Facing::Ground;
        s->shape = ShapeKind::RoundedRect;
        s->cornerRadius = 0.3f;
        s->outlineWidth = 0.1f;
        s->size = {2, 1.5f};
        return s;
    }
    // Returns the vertices of the whole frame, so the shape under test must be the only one
    // active. They are copied because the next BuildDrawList rebuilds the list they lie in.
    std::vector<SDL_Vertex> Drawn() {
        render->BuildDrawList();
        const auto v = render->drawList().vertices();
        return {v.begin(), v.end()};
    }
};

// A fresh shape with the same fields and transform as `s`, drawn alone.
std::vector<SDL_Vertex> FreshlyDrawn(ShapeRenderer& s, const std::function<std::vector<SDL_Vertex>()>& draw) {
    auto* go = GameObject::Create("Fresh");
    go->transform()->SetPosition(s.transform()->position());
    go->transform()->SetRotation(s.transform()->rotation());
    go->transform()->SetLocalScale(s.transform()->localScale());
    auto* f = go->AddComponent<ShapeRenderer>();
    // This assignment copies just the ShapeStyle part of the component; the fields below it are
    // copied by hand. Another field outside ShapeStyle that affects the drawing needs a line here
    // too, or the comparison is with a different shape.
    static_cast<ShapeStyle&>(*f) = static_cast<const ShapeStyle&>(s);
    f->facing = s.facing;
    f->size = s.size;
    f->offset = s.offset;
    f->flipX = s.flipX;
    // Switched off while the fresh shape is drawn, so that draw() returns the fresh vertices
    // alone; afterwards the two change places again.
    s.SetEnabled(false);
    auto v = draw();
    s.SetEnabled(true);
    go->SetActive(false);
    return v;
}

} // namespace

using TestSupport::SameVertices;

TEST_F(ShapeCache, AChangeDrawsWhatAFreshTessellationDraws) {
    struct Case {
        const char* what;
        std::function<void(ShapeRenderer&)> change;
        bool tessellates;
    };
    const std::vector<Case> cases = {
        {"nothing", [](ShapeRenderer&) {}, false},
        {"moved",
         [](ShapeRenderer& s) {
             s.transform()->SetPosition({-2, 0, 3});
         },
         false},
        {"colour", [](ShapeRenderer& s) { s.color = Color(0.2f, 0.6f, 0.1f, 1); }, true},
        {"outline colour", [](ShapeRenderer& s) { s.outlineColor = Color(1, 0, 0, 1); }, true},
        {"size",
         [](ShapeRenderer& s) {
             s.size = {3, 1};
         },
         true},
        {"kind", [](ShapeRenderer& s) { s.shape = ShapeKind::Ellipse; }, true},
        {"rotated",
         [](ShapeRenderer& s) {
             s.transform()->SetLocalEulerAngles({0, 30, 0});
         },
         true},
        {"scaled",
         [](ShapeRenderer& s) {
             s.transform()->SetLocalScale({2, 1, 2});
         },
         true},
        {"mirrored", [](ShapeRenderer& s) { s.flipX = true; }, true},
    };
    NewArenaCamera();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ShapeRenderer* s = NewShape(c.what);
        Drawn();
        // The count stands at 1 after the first drawing, so after the change 2 means tessellated
        // again and 1 means the kept triangles were used.
        ASSERT_EQ(s->tessellations(), 1u);
        c.change(*s);
        // Drawn once after the change, and the count is read before FreshlyDrawn builds another
        // frame, so it reflects this one drawing.
        const auto drawn = Drawn();
        EXPECT_EQ(s->tessellations(), c.tessellates ? 2u : 1u);
        EXPECT_TRUE(SameVertices(drawn, FreshlyDrawn(*s, [this] { return Drawn(); })));
        // Taken out of the scene, or its triangles would be among those of the next case.
        s->gameObject()->SetActive(false);
    }
}
