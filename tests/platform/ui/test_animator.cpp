// The animator stand-in: a trigger plays the template's tween clip and the clip's end calls
// the named method on the object's components, as layer animations report their ends.

#include "UiTestSupport.h"

#include "platform/engine/Instantiate.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Time.h"
#include "platform/engine/Template.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/ui/Animator.h"
#include "platform/ui/ComponentMethods.h"

#include <limits>
#include <string>
#include <vector>

using namespace Engine;

namespace {

// Stands in for a layer: records which done-callbacks arrived, and the content's scale then.
class FakeLayer : public Behaviour {
public:
    std::vector<std::string> calls;
    // Starts at zero so that an event that did not arrive cannot pass for a content that landed at
    // scale 1.
    glm::vec3 scaleAtOpenDone{0.0f};
    void OnLayerOpenDone() {
        calls.push_back("OnLayerOpenDone");
        // Read inside the callback, because a look after the frame could not tell whether the
        // scale landed before or after the event.
        scaleAtOpenDone = transform()->Find("Content")->localScale();
    }
    void OnLayerCloseDone() { calls.push_back("OnLayerCloseDone"); }
};

class AnimatorTest : public UiTest::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        // The template names the component type and the clip events as strings, so both
        // registrations have to be in place before a test builds the layer.
        TypeRegistry::Register<FakeLayer>("FakeLayer");
        ComponentMethods::Register<FakeLayer>("OnLayerOpenDone", &FakeLayer::OnLayerOpenDone);
        ComponentMethods::Register<FakeLayer>("OnLayerCloseDone", &FakeLayer::OnLayerCloseDone);
    }

    // Builds a layer with two clips. Open gives no length and lasts until its latest track ends:
    // the scale ends at 0.3 s, the alpha at 0.1 + 0.3 = 0.4 s. Close states a length of 0.5 s,
    // longer than its 0.2 s track. Returns null when the template does not load.
    GameObject* Build() {
        const Json node = Json::parse(R"({
          "name": "LTest",
          "transform": {"type": "RectTransform"},
          "components": [
            {"type": "FakeLayer"},
            {"type": "Animator", "ignoreTimeScale": true, "clips": [
              {"name": "Open", "event": "OnLayerOpenDone", "tracks": [
                {"target": "Content", "property": "scale", "from": [0.5, 0.5, 1], "to": [1, 1, 1], "duration": 0.3, "ease": "OutBack"},
                {"target": "Content", "property": "alpha", "from": 0, "to": 1, "delay": 0.1, "duration": 0.3}]},
              {"name": "Close", "event": "OnLayerCloseDone", "length": 0.5, "tracks": [
                {"target": "Content", "property": "alpha", "to": 0, "duration": 0.2}]}]}],
          "children": [{"name": "Content", "transform": {"type": "RectTransform"}, "components": [{"type": "CanvasGroup"}]}]
        })");
        std::string error;
        tmpl_ = Template::FromJson(node, "test", error);
        EXPECT_EQ(error, "");
        return tmpl_ ? Instantiate(*tmpl_) : nullptr;
    }
    // Held by the fixture so that the template outlives Build; the next Build replaces it.
    std::shared_ptr<Template> tmpl_;
};

} // namespace

TEST_F(AnimatorTest, AClipEndCallsTheNamedMethodOnceAfterItsLastTrack) {
    GameObject* layer = Build();
    ASSERT_NE(layer, nullptr);
    Frames(1);
    auto* anim = layer->GetComponent<Animator>();
    auto* fake = layer->GetComponent<FakeLayer>();
    auto* group = layer->transform()->Find("Content")->gameObject()->GetComponent<CanvasGroup>();

    anim->SetTrigger("Open");
    EXPECT_FLOAT_EQ(group->alpha, 0); // a given start value applies at once, before the delay
    EXPECT_TRUE(anim->IsPlaying());
    Frames(3); // 0.3 s: the alpha track (0.1 + 0.3) is still running
    EXPECT_TRUE(fake->calls.empty());
    // The first of these frames reaches 0.4 s, the second is spare so that rounding in the summed
    // frame times cannot decide the result.
    Frames(2);
    ASSERT_EQ(fake->calls, std::vector<std::string>{"OnLayerOpenDone"});
    EXPECT_EQ(fake->scaleAtOpenDone, glm::vec3(1, 1, 1)); // the tracks landed before the event
    EXPECT_FLOAT_EQ(group->alpha, 1);
    EXPECT_FALSE(anim->IsPlaying());
    // Time enough for a second report, had the clip started over or fired its event again.
    Frames(5);
    EXPECT_EQ(fake->calls.size(), 1u);
}

TEST_F(AnimatorTest, AClipRunsOnUnscaledTimeWhenAskedAndAReplacedClipReportsNothing) {
    GameObject* layer = Build();
    Frames(1);
    auto* anim = layer->GetComponent<Animator>();
    auto* fake = layer->GetComponent<FakeLayer>();
    Time::SetTimeScale(0); // a paused game: layer animations still run
    anim->SetTrigger("Open");
    Frames(2);
    anim->SetTrigger("Close"); // interrupts Open: its end event must not come
    // 0.6 s is past the 0.5 s of Close and also past the moment Open would have ended, so an event
    // left over from Open would be in the list.
    Frames(6);
    // The time scale is set through a static call and not on this test's objects, so it is put
    // back to 1.
    Time::SetTimeScale(1);
    EXPECT_EQ(fake->calls, std::vector<std::string>{"OnLayerCloseDone"});
}

TEST_F(AnimatorTest, ATriggerOnADisabledAnimatorWaitsUntilItIsEnabled) {
    GameObject* layer = Build();
    Frames(1);
    auto* anim = layer->GetComponent<Animator>();
    auto* fake = layer->GetComponent<FakeLayer>();
    anim->SetEnabled(false);
    anim->SetTrigger("Close");
    // 0.8 s would be more than enough for Close to finish, so the silence shows that the trigger
    // is being held.
    Frames(8);
    EXPECT_TRUE(fake->calls.empty());
    anim->SetEnabled(true);
    Frames(6);
    EXPECT_EQ(fake->calls, std::vector<std::string>{"OnLayerCloseDone"});
}

TEST_F(AnimatorTest, ABadClipFailsTheTemplateLoadWithItsPath) {
    const Json node = Json::parse(R"({"name": "L", "components": [{"type": "Animator", "clips": [
        {"name": "Open", "tracks": [{"property": "wobble", "to": 1}]}]}]})");
    std::string error;
    // A load that fails returns null and explains itself in `error`: the source name passed in,
    // the place inside the JSON and the offending word, which together let an author find the bad
    // track.
    EXPECT_EQ(Template::FromJson(node, "bad.json", error), nullptr);
    EXPECT_NE(error.find("bad.json"), std::string::npos) << error;
    EXPECT_NE(error.find("/tracks/0"), std::string::npos) << error;
    EXPECT_NE(error.find("wobble"), std::string::npos) << error;
}

TEST_F(AnimatorTest, SpeedSetsThePaceOfClipsStartedAfterItAndABadSpeedPlaysAtTheClipsOwn) {
    struct Case {
        float speed;
        int framesBefore; // 0.1 s frames still short of the end; Open lasts 0.4 s at its own pace
    };
    // Open's 0.4 s is divided by the speed: at 2 it takes two frames, so one is still short; at
    // 0.5 it takes eight, so seven are. Zero, negative and NaN speeds count as 1 and behave like
    // the third case. NaN needs its own case because it compares false with everything, so a check
    // for `speed <= 0` would not catch it.
    const Case cases[] = {{2, 1}, {0.5f, 7}, {1, 3}, {0, 3}, {-1, 3}, {std::numeric_limits<float>::quiet_NaN(), 3}};
    for (const Case& c : cases) {
        GameObject* layer = Build();
        Frames(1);
        auto* anim = layer->GetComponent<Animator>();
        auto* fake = layer->GetComponent<FakeLayer>();
        anim->speed = c.speed;
        // Triggered after the speed is set, since a clip takes its pace when it starts.
        anim->SetTrigger("Open");
        Frames(c.framesBefore);
        EXPECT_TRUE(fake->calls.empty()) << "speed " << c.speed;
        // One frame to reach the end and one spare.
        Frames(2);
        EXPECT_EQ(fake->calls, std::vector<std::string>{"OnLayerOpenDone"}) << "speed " << c.speed;
        layer->SetActive(false);
    }
}
