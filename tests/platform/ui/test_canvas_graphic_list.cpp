// A canvas keeps the list of graphics it draws between frames: every change of the tree under
// it shows on the next draw, the same as a fresh walk of the tree finds.

#include "UiTestSupport.h"
#include "platform/ui/CanvasWalk.h"

#include <functional>
#include <vector>

using namespace Engine;

namespace {

// Compares what a canvas remembers about the tree with what a fresh walk of the same tree finds.
// The tests apply changes one after another to a single scene, run a frame, and check two things:
// that the answer differs from the one before, and that it equals the fresh one. The first check
// matters as much as the second, since a change without effect would agree with the walk and prove
// nothing. Because the scene carries over, cases depend on those before them and cannot be
// reordered freely.
struct Drawn {
    const Graphic* graphic;
    float alpha;
    // Equal means the same graphic object with exactly the same alpha; comparing whole vectors of
    // these checks the drawing order too.
    friend bool operator==(const Drawn&, const Drawn&) = default;
};

std::vector<Drawn> FromList(const Canvas& canvas) {
    std::vector<Drawn> out;
    canvas.graphicList().ForEach(canvas, [&](Graphic& g, const CanvasGroup::Effect& e) {
        out.push_back({&g, e.alpha});
    });
    return out;
}

std::vector<Drawn> FromWalk(const Canvas& canvas) {
    std::vector<Drawn> out;
    ForEachCanvasGraphic(canvas, [&](Graphic& g, const CanvasGroup::Effect& e) { out.push_back({&g, e.alpha}); });
    return out;
}

class CanvasGraphicListTest : public UiTest::UiFixture {};

} // namespace

TEST_F(CanvasGraphicListTest, EveryChangeUnderACanvasShowsOnTheNextDraw) {
    Canvas* canvas = NewCanvas("HUD", 0);
    Canvas* other = NewCanvas("Other", 1);
    GameObject* panel = NewRect("Panel", canvas->transform(), {0, 0}, {400, 400});
    auto* group = panel->AddComponent<CanvasGroup>();
    Image* a = NewPanel("A", panel->transform(), {0, 0}, {10, 10});
    Image* b = NewPanel("B", panel->transform(), {20, 0}, {10, 10});
    GameObject* nestedObject = NewRect("Nested", canvas->transform(), {0, 0}, {50, 50});
    auto* nested = nestedObject->AddComponent<Canvas>();
    NewPanel("InNested", nestedObject->transform(), {0, 0}, {5, 5});
    Image* added = nullptr;
    Frames(1);
    // The first frame has drawn and so refreshed the list. Were it still stale here, the cases
    // would not start from a kept list.
    ASSERT_FALSE(canvas->graphicList().stale());

    struct Case {
        const char* what;
        std::function<void()> change;
    };
    // Later cases rely on earlier ones: `added` is null until the case that creates it, and "moved
    // back" needs the move before it.
    const std::vector<Case> cases = {
        {"a graphic disabled", [&] { a->SetEnabled(false); }},
        {"and enabled again", [&] { a->SetEnabled(true); }},
        {"an object deactivated", [&] { b->gameObject()->SetActive(false); }},
        {"activated while its parent is inactive",
         [&] {
             // With the panel off, switching `b` on does not make it visible yet. It has to appear
             // when the panel returns, although nothing touches `b` itself at that moment.
             panel->SetActive(false);
             b->gameObject()->SetActive(true);
             panel->SetActive(true);
         }},
        {"deactivated while its parent is inactive",
         [&] {
             // The reverse: `a` is already hidden by its parent when it is switched off, and must
             // stay out of the list once the panel is back.
             panel->SetActive(false);
             a->gameObject()->SetActive(false);
             panel->SetActive(true);
         }},
        {"siblings reordered", [&] { nestedObject->transform()->SetAsFirstSibling(); }},
        {"a graphic added",
         [&] {
             added = NewPanel("C", panel->transform(), {0, 0}, {5, 5});
         }},
        {"moved to another canvas", [&] { b->transform()->SetParent(other->transform()); }},
        {"moved back", [&] { b->transform()->SetParent(panel->transform()); }},
        {"a group's alpha", [&] { group->alpha = 0.5f; }},
        {"a group disabled", [&] { group->SetEnabled(false); }},
        {"a nested canvas drawing on its own", [&] { nested->overrideSorting = true; }},
        {"and with its parent again", [&] { nested->overrideSorting = false; }},
        {"a nested canvas disabled", [&] { nested->SetEnabled(false); }},
        {"a component destroyed", [&] { Destroy(added); }},
        {"an object destroyed", [&] { Destroy(b->gameObject()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<Drawn> before = FromList(*canvas);
        c.change();
        Frames(1); // draws, and frees what was destroyed
        const std::vector<Drawn> after = FromList(*canvas);
        EXPECT_NE(after, before) << "the change did not show";
        EXPECT_EQ(after, FromWalk(*canvas));
        // The second canvas is checked as well, because `b` moves into it and out again.
        EXPECT_EQ(FromList(*other), FromWalk(*other));
    }
}

// Frames without a change under the canvas draw from the kept list.
TEST_F(CanvasGraphicListTest, AChangeElsewhereLeavesTheListAlone) {
    Canvas* canvas = NewCanvas("HUD", 0);
    NewPanel("A", canvas->transform(), {0, 0}, {10, 10});
    GameObject* elsewhere = GameObject::Create("Elsewhere");
    Frames(1);
    // Neither change is under the canvas. No frame runs before the check, so a list marked stale
    // by them could not have been refreshed in between.
    elsewhere->SetActive(false);
    GameObject::Create("New", elsewhere->transform());
    EXPECT_FALSE(canvas->graphicList().stale());
    // The counterpart: a graphic added under the canvas marks the list at once, without waiting
    // for a frame, which also shows that `stale` can turn true here.
    NewPanel("B", canvas->transform(), {0, 0}, {10, 10});
    EXPECT_TRUE(canvas->graphicList().stale());
}

// What a canvas finds above it (the canvas it belongs to, the groups that fade it) is kept
// until the hierarchy changes: every change above it shows the next time it is asked, the same
// as a fresh walk up finds.
TEST_F(CanvasGraphicListTest, EveryChangeAboveANestedCanvasShowsOnTheNextAsk) {
    Canvas* root = NewCanvas("Root", 0);
    Canvas* other = NewCanvas("Other", 1);
    GameObject* wrapper = NewRect("Wrapper", root->transform(), {0, 0}, {300, 300});
    auto* group = wrapper->AddComponent<CanvasGroup>();
    GameObject* nestedObject = NewRect("Nested", wrapper->transform(), {0, 0}, {100, 100});
    auto* nested = nestedObject->AddComponent<Canvas>();
    NewPanel("InNested", nestedObject->transform(), {0, 0}, {10, 10});
    GameObject* holder = nullptr;

    struct Seen {
        const Canvas* root;
        bool isRoot;
        float alpha;
        bool operator==(const Seen&) const = default;
    };
    // The alpha is taken from the one graphic inside the nested canvas, which receives the fading
    // of the groups above. `at(0)` throws if that graphic is missing from the list.
    auto kept = [&] { return Seen{nested->rootCanvas(), nested->isRootCanvas(), FromList(*nested).at(0).alpha}; };
    // Works out the same answer without anything kept: it climbs to the scene's top and lets each
    // enabled canvas replace the last, so the topmost wins and disabled ones are passed over. With
    // none above, the nested canvas is its own root; with no parent, nothing fades it.
    auto fresh = [&] {
        const GameObject* parent = nestedObject->parentObject();
        const Canvas* top = nested;
        for (const GameObject* p = parent; p; p = p->parentObject())
            if (const Canvas* c = p->GetComponent<Canvas>(); c && c->enabled()) top = c;
        return Seen{top, top == nested, parent ? CanvasGroup::EffectOn(*parent).alpha : 1.0f};
    };

    struct Case {
        const char* what;
        std::function<void()> change;
    };
    // The expected answers come from `fresh`, so what matters is that each step changes root or
    // alpha. Disabling the root canvas makes the nested one its own root, for example, and the
    // group added next changes the alpha from 1 to 0.25 while the root stays the same.
    const std::vector<Case> cases = {
        {"a group's alpha above", [&] { group->alpha = 0.5f; }},
        {"moved to the scene's top", [&] { nestedObject->transform()->SetParent(nullptr); }},
        {"moved under another canvas", [&] { nestedObject->transform()->SetParent(other->transform()); }},
        {"that canvas put under a new one",
         [&] {
             holder = NewRect("Holder", nullptr, {0, 0}, {500, 500});
             holder->AddComponent<Canvas>();
             other->transform()->SetParent(holder->transform());
         }},
        {"moved back under the group", [&] { nestedObject->transform()->SetParent(wrapper->transform()); }},
        {"the group disabled", [&] { group->SetEnabled(false); }},
        {"the root canvas disabled", [&] { root->SetEnabled(false); }},
        {"a group added above", [&] { root->gameObject()->AddComponent<CanvasGroup>()->alpha = 0.25f; }},
        {"the root canvas enabled again", [&] { root->SetEnabled(true); }},
        {"a canvas added between",
         [&] {
             // The wrapper's canvas alone would change nothing, since the topmost enabled canvas
             // is still the root. Disabling that one lets the new canvas take over.
             wrapper->AddComponent<Canvas>();
             root->SetEnabled(false);
         }},
        {"the group above destroyed", [&] { Destroy(root->gameObject()->GetComponent<CanvasGroup>()); }},
    };
    Frames(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Seen before = kept();
        c.change();
        Frames(1); // draws, and frees what was destroyed
        const Seen after = kept();
        EXPECT_FALSE(after == before) << "the change did not show";
        EXPECT_TRUE(after == fresh());
    }
}

// Respawns change the hierarchy somewhere every frame; a canvas keeps what it found above it
// through changes off its own path, and still sees every move on that path on the next frame:
// the canvas itself reparented, or an object above it reparented, amid changes elsewhere.
TEST_F(CanvasGraphicListTest, AMoveOnTheWayUpShowsAmidChangesElsewhere) {
    Canvas* arena = NewCanvas("Arena", 0);
    Canvas* board = NewCanvas("Board", 1);
    GameObject* enemy = NewRect("Enemy", arena->transform(), {0, 0}, {100, 100});
    GameObject* labelObject = NewRect("Label", enemy->transform(), {0, 0}, {50, 20});
    auto* label = labelObject->AddComponent<Canvas>();
    GameObject* pool = GameObject::Create("Pool");
    GameObject* spare = GameObject::Create("Spare", pool->transform());
    // Leaves the pool as it was, with the spare back in place and active, so whatever a canvas
    // notices comes from the changes themselves and not from a different end state.
    auto churn = [&] {
        // What a respawn does elsewhere: out of the pool and back, shown and hidden.
        spare->transform()->SetParent(nullptr);
        spare->SetActive(false);
        spare->transform()->SetParent(pool->transform());
        spare->SetActive(true);
    };

    struct Case {
        const char* what;
        std::function<void()> move;
        const Canvas* expected;
    };
    // `expected` is the root canvas after the move. With the enemy at the scene's top no canvas is
    // left above the label, so the label becomes its own root.
    const std::vector<Case> cases = {
        {"the label moved under another canvas", [&] { labelObject->transform()->SetParent(board->transform()); },
         board},
        {"and back", [&] { labelObject->transform()->SetParent(enemy->transform()); }, arena},
        {"the enemy above it moved under another canvas", [&] { enemy->transform()->SetParent(board->transform()); },
         board},
        {"the enemy moved to the scene's top", [&] { enemy->transform()->SetParent(nullptr); }, label},
        {"the enemy moved under the arena again", [&] { enemy->transform()->SetParent(arena->transform()); }, arena},
    };
    Frames(1);
    ASSERT_EQ(label->rootCanvas(), arena);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        churn();
        // Asking here also makes the canvas settle on its old answer just before the move, so
        // there is something out of date to replace.
        EXPECT_NE(label->rootCanvas(), c.expected) << "the case moves nothing";
        c.move();
        // Puts unrelated changes after the move, so the move is not the latest change when the
        // canvas is asked again.
        churn();
        Frames(1);
        EXPECT_EQ(label->rootCanvas(), c.expected);
        EXPECT_EQ(label->isRootCanvas(), c.expected == label);
        // Now nothing on the label's path changes, and the answer has to survive the churn.
        churn();
        Frames(1);
        EXPECT_EQ(label->rootCanvas(), c.expected) << "a change elsewhere lost the kept answer";
    }
}
