/*
 * Checks how opening, closing, hiding and re-opening animations control a layer's input, its
 * active state and its way into the controller's cache. Tests register a template, show it through
 * the controller, step frames of 0.1 s and read the current clip, the flags and the hook log. A
 * popup's clip starts at once, while a slide's waits about 0.2 s on unscaled time, so covering and
 * closing can overlap with pending work. A closed layer must end up inactive and cached, ready for
 * the next show, even when no close clip can play.
 */
#include "tests/framework/ui/LayerFixture.h"

#include "framework/ui/ZuLayerChildOrder.h"
#include "platform/engine/Time.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

#include <gtest/gtest.h>

namespace ZuSdk::LayerTest {
namespace {

using P = ZuLayer::Position;
using A = ZuLayer::AnimType;
using K = ZuLayer::AnimKey;

class AnimationTest : public LayerFixture {
protected:
    void SetUp() override {
        LayerFixture::SetUp();
        // One frame lets the controller's Start run before a test shows its first layer.
        Frames(1);
    }
    static std::string Clip(const ZuLayer* l) { return std::string(l->anim->currentClip()); }
};

TEST_F(AnimationTest, PopupOpensWithInputOffUntilItsClipEndsThenClosesIntoTheCache) {
    AddTemplate("LP", {.anim = A::Popup});
    RecordingLayer* p = Show("LP");
    EXPECT_EQ(Clip(p), "OpenPopup");
    EXPECT_FALSE(InputOn(p));
    EXPECT_FALSE(p->isLayerAnimOpenDone);
    Frames(5);
    EXPECT_TRUE(InputOn(p));
    EXPECT_TRUE(p->isLayerAnimOpenDone);
    EXPECT_FALSE(p->anim->enabled());

    p->Close();
    EXPECT_EQ(Clip(p), "ClosePopup");
    EXPECT_TRUE(p->gameObject()->activeSelf()); // drawn while it pops out
    Frames(5);
    EXPECT_FALSE(p->gameObject()->activeSelf());
    EXPECT_EQ(controller->GetLayerCache("LP"), p);
    EXPECT_EQ(HookLog().back(), "LP:HideLayer");
}

TEST_F(AnimationTest, CloseDuringOpenPopupCancelsItsEndSoInputStaysOff) {
    Engine::GameObject* proto = AddTemplate("LP", {.anim = A::Popup});
    // The clip is lengthened on the prototype before Show, so the instance is created with a
    // closing of 1 s.
    for (Engine::AnimatorClip& clip : proto->GetComponent<Engine::Animator>()->clips)
        if (clip.name == "ClosePopup") clip.length = 1; // still closing when the opening's reset is due
    RecordingLayer* p = Show("LP");
    Frames(1);
    p->Close();
    p->gContentAll->GetComponent<Engine::CanvasGroup>()->alpha = 0.5f; // mid-fade
    // These frames run to 0.9 s after the opening, past the half-second point at which an opened
    // popup's content is restored, while the 1 s closing is still going.
    for (int i = 0; i < 8; ++i) {
        Frames(1);
        ASSERT_FALSE(InputOn(p)) << "frame " << i;
        // The opening's content reset does not snap the closing popup back.
        ASSERT_FLOAT_EQ(p->gContentAll->GetComponent<Engine::CanvasGroup>()->alpha, 0.5f) << "frame " << i;
    }
    Frames(5);
    EXPECT_FALSE(InputOn(p));
    EXPECT_EQ(controller->GetLayerCache("LP"), p);
}

TEST_F(AnimationTest, SlideTriggersFireLateOnRealTimeAndCoverWithHide) {
    AddTemplate("LS1", {.anim = A::Slide});
    AddTemplate("LS2", {.anim = A::Slide});
    AddTemplate("LG", {.anim = A::Slide, .isGameLayer = true});
    Engine::Time::SetTimeScale(0); // a paused game: layers still animate
    RecordingLayer* s1 = Show("LS1");
    Frames(1); // 0.1 s
    EXPECT_EQ(Clip(s1), "");
    EXPECT_FALSE(InputOn(s1));
    // At 0.3 s the delayed trigger has fired; input still waits for the clip to end.
    Frames(2);
    EXPECT_EQ(Clip(s1), "Open");
    EXPECT_FALSE(InputOn(s1));
    Frames(5);
    EXPECT_TRUE(InputOn(s1));

    Show("LS2");
    Frames(8);
    EXPECT_FALSE(s1->gameObject()->activeSelf()); // slid away and deactivated
    RecordingLayer* g = Show("LG");
    Frames(8);
    Show("LS1");
    Frames(8);
    EXPECT_TRUE(g->gameObject()->activeSelf()); // a game layer stays active under a slide
    // The flag being false shows that the Hide was carried out, although the object was left
    // active.
    EXPECT_FALSE(g->isLayerAnimOpenDone);
    Engine::Time::SetTimeScale(1);
}

TEST_F(AnimationTest, ClosingSlideReOpensTheLayerBelow) {
    AddTemplate("LS1", {.anim = A::Slide});
    AddTemplate("LS2", {.anim = A::Slide});
    RecordingLayer* s1 = Show("LS1");
    RecordingLayer* s2 = Show("LS2");
    Frames(10);
    ASSERT_FALSE(s1->gameObject()->activeSelf());
    // The layer below is activated straight away, but its ReOpen clip begins after the slide
    // delay, hence the three frames before the clips are checked.
    s2->Close();
    EXPECT_TRUE(s1->gameObject()->activeSelf());
    Frames(3);
    EXPECT_EQ(Clip(s1), "ReOpen");
    EXPECT_EQ(Clip(s2), "Close");
    Frames(5);
    EXPECT_TRUE(InputOn(s1));
    EXPECT_FALSE(s2->gameObject()->activeSelf());
    EXPECT_EQ(controller->GetLayerCache("LS2"), s2);
}

// Layers whose close clip cannot play must still be hidden, cached and reused.
struct CloseCase {
    const char* name;
    LayerSetup setup;
    bool slideHiddenFirst; // covered by a slide until its Hide clip deactivated it
};

TEST_F(AnimationTest, CloseWithoutAPlayableClipStillFinishes) {
    const CloseCase cases[] = {
        {"normal without animator", {.anim = A::Normal, .animator = false}, false},
        {"popup without animator", {.anim = A::Popup, .animator = false}, false},
        {"slide without animator", {.anim = A::Slide, .animator = false}, false},
        {"slide hidden by a slide", {.anim = A::Slide}, true},
        {"normal hidden by a slide", {.anim = A::Normal}, true},
    };
    AddTemplate("LCover", {.anim = A::Slide});
    for (const CloseCase& c : cases) {
        SCOPED_TRACE(c.name);
        controller->HideAllLayer();
        Frames(1);
        // The loop variable is a reference into the array, so the pointer difference is the case's
        // index: keys L0 to L4, with a fresh template and cache entry per case.
        const std::string key = std::string("L") + std::to_string(&c - cases);
        AddTemplate(key, c.setup);
        RecordingLayer* layer = Show(key);
        Frames(10);
        if (c.slideHiddenFirst) {
            Show("LCover");
            Frames(10);
            ASSERT_FALSE(layer->gameObject()->activeSelf());
        }
        // Cleared so that the HideLayer entry found below can only come from this Close.
        HookLog().clear();
        layer->Close();
        Frames(10);
        EXPECT_NE(std::find(HookLog().begin(), HookLog().end(), key + ":HideLayer"), HookLog().end());
        EXPECT_FALSE(layer->gameObject()->activeSelf());
        EXPECT_EQ(controller->GetLayerCache(key), layer);
        EXPECT_EQ(Show(key), layer); // no second instance
    }
}

TEST_F(AnimationTest, CloseRightAfterASlideCoverIsNotUndoneByTheDelayedHide) {
    AddTemplate("LN", {.anim = A::Normal});
    AddTemplate("LS", {.anim = A::Slide});
    RecordingLayer* n = Show("LN");
    Frames(5);
    Show("LS"); // LN's Hide is due 0.2 s from now
    n->Close();
    // One second covers the 0.2 s at which the pending Hide falls due; the closed layer must still
    // be inactive and in the cache afterwards.
    Frames(10);
    EXPECT_EQ(controller->GetLayerCache("LN"), n);
    EXPECT_FALSE(n->gameObject()->activeSelf());
}

TEST_F(AnimationTest, PopupIgnoresHideAndReOpen) {
    AddTemplate("LP", {.anim = A::Popup});
    RecordingLayer* p = Show("LP");
    Frames(5);
    // Cleared by hand, so true afterwards must come from PlayAnimation: for a popup, Hide starts
    // no clip, marks the opening done and leaves input on.
    p->isLayerAnimOpenDone = false;
    p->PlayAnimation(K::Hide);
    EXPECT_TRUE(p->isLayerAnimOpenDone);
    EXPECT_TRUE(InputOn(p));
    EXPECT_FALSE(p->anim->IsPlaying());
}

// Unlike in the Bootom stack, where a covered layer loses its input, windows in Middle stay usable
// side by side.
TEST_F(AnimationTest, CoveredMiddleLayerKeepsItsInput) {
    AddTemplate("LM", {.position = P::Middle});
    RecordingLayer* first = Show("LM");
    Show("LM");
    EXPECT_TRUE(InputOn(first));
}

TEST_F(AnimationTest, PopupContentIsRestoredHalfASecondAfterOpeningIfLeftFaded) {
    AddTemplate("LP", {.anim = A::Popup});
    RecordingLayer* p = Show("LP");
    p->anim->Stop(); // a clip that never reports its end
    auto* content = p->gContentAll.Get();
    content->GetComponent<Engine::CanvasGroup>()->alpha = 0.2f;
    content->transform()->SetLocalScale(glm::vec3(0.5f));
    // At 0.4 s nothing has been restored yet; the next three frames pass the half-second mark and
    // bring alpha and scale back to 1.
    Frames(4);
    EXPECT_FLOAT_EQ(content->GetComponent<Engine::CanvasGroup>()->alpha, 0.2f);
    Frames(3);
    EXPECT_FLOAT_EQ(content->GetComponent<Engine::CanvasGroup>()->alpha, 1);
    EXPECT_EQ(content->transform()->localScale(), glm::vec3(1));
}

TEST_F(AnimationTest, SortOrderMovesChildCanvasesAndRenderers) {
    auto* layerObject = Engine::GameObject::CreateWith<Engine::RectTransform>("L");
    layerObject->AddComponent<Engine::Canvas>();
    auto* layer = layerObject->AddComponent<ZuLayer>();
    layer->InitLayer("L", 1, 0);
    auto* nested = Engine::GameObject::CreateWith<Engine::RectTransform>("Nested", layerObject->transform());
    nested->AddComponent<Engine::Canvas>();
    auto* sprite = Engine::GameObject::Create("Sprite", layerObject->transform());
    sprite->AddComponent<Engine::SpriteRenderer>();
    for (auto* go : {nested, sprite}) {
        auto* order = go->AddComponent<ZuLayerChildOrder>();
        order->addOrder = 3;
        layer->childOrders.push_back(order);
    }
    // Children get the layer's order plus their addOrder, 20 + 3 = 23, whether they draw with a
    // canvas or a sprite renderer.
    layer->SetSortOrder(20);
    EXPECT_EQ(layer->canvas->sortingOrder, 20);
    EXPECT_EQ(nested->GetComponent<Engine::Canvas>()->sortingOrder, 23);
    EXPECT_EQ(sprite->GetComponent<Engine::SpriteRenderer>()->sortingOrder, 23);
}

TEST_F(AnimationTest, ResetPositionSlidesContentOffOrReCentresIt) {
    for (A type : {A::Slide, A::Popup}) {
        AddTemplate("LR" + std::to_string(static_cast<int>(type)), {.anim = type});
        RecordingLayer* l = Show("LR" + std::to_string(static_cast<int>(type)));
        auto* rt = static_cast<Engine::RectTransform*>(l->gContentAll->transform());
        // With the anchors stretched, the offsets are distances from the parent's edges. Equal x
        // offsets on both sides therefore mean the content is moved sideways at full width, and
        // (40, 30) is there as a displacement to be undone.
        rt->anchorMin = {0, 0};
        rt->anchorMax = {1, 1};
        rt->SetAnchoredPosition({40, 30});
        l->ResetPosition();
        if (type == A::Slide) {
            EXPECT_EQ(rt->offsetMin(), glm::vec2(ZuLayer::kSlideOffset, 0));
            EXPECT_EQ(rt->offsetMax(), glm::vec2(ZuLayer::kSlideOffset, 0));
        } else {
            EXPECT_EQ(rt->localPosition(), glm::vec3(0));
        }
    }
}

} // namespace
} // namespace ZuSdk::LayerTest
