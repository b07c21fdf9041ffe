/*
 * Gives layer tests a controller, a way to build layers from settings, and a record of the hooks
 * those layers receive. A test calls AddTemplate first, since that places the prototype in the
 * controller's list, then Show, and then compares HookLog or Names with what it expects. The log
 * is shared by the layers of a test, so it keeps the order of hooks between layers as well as
 * within one.
 */
#pragma once
// A scene with a ZuLayerController whose layers come from small templates built in the test:
// a canvas, input, scaler, a "Content" child with a group, and — unless asked otherwise — an
// Animator with all six clips (0.3 s each, on real time) reporting to the layer. Layers are
// RecordingLayer, which writes every hook it receives to a shared log as "name:Hook".

#include "framework/ui/FrameworkUiTypes.h"
#include "framework/ui/ZuLayer.h"
#include "framework/ui/ZuLayerController.h"
#include "platform/engine/Instantiate.h"
#include "platform/engine/Template.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/render/RenderTypes.h"
#include "platform/ui/UiTypes.h"
#include "tests/support/EngineFixture.h"

#include <memory>
#include <string>
#include <vector>

namespace ZuSdk::LayerTest {

// The static sits inside an inline function, so every source file that includes this header shares
// one log. It outlives a single test, which is why SetUp empties it.
inline std::vector<std::string>& HookLog() {
    static std::vector<std::string> log;
    return log;
}

class RecordingLayer : public ZuLayer {
public:
    void Note(const char* hook) { HookLog().push_back(layerKey + ":" + hook); }
    // The base method runs first, so the entry appears only after ZuLayer has done its own work
    // and follows anything logged during it. EnableLayer and DisableLayer do the same, while the
    // other hooks only record.
    void StartLayer() override {
        ZuLayer::StartLayer();
        Note("StartLayer");
    }
    void FirstLoadLayer() override { Note("FirstLoadLayer"); }
    void ShowLayer() override { Note("ShowLayer"); }
    void EnableLayer() override {
        ZuLayer::EnableLayer();
        Note("EnableLayer");
    }
    void ReloadLayer() override { Note("ReloadLayer"); }
    void BeforeHideLayer() override { Note("BeforeHideLayer"); }
    void DisableLayer() override {
        ZuLayer::DisableLayer();
        Note("DisableLayer");
    }
    void HideLayer() override { Note("HideLayer"); }
    void DestroyLayer() override { Note("DestroyLayer"); }
};

// The defaults describe a plain layer with an animator but no animation type, so a test names just
// the settings it cares about.
struct LayerSetup {
    ZuLayer::Position position = ZuLayer::Position::Bootom;
    ZuLayer::AnimType anim = ZuLayer::AnimType::None;
    bool animator = true;
    bool allowDestroy = false;
    bool isGameLayer = false;
};

class LayerFixture : public EngineTest::EngineFixture {
public:
    // The types are registered before the base setup, and in any case before AddTemplate, because
    // templates refer to components by name, RecordingLayer among them.
    void SetUp() override {
        Engine::RegisterRenderTypes();
        Engine::RegisterUiTypes();
        RegisterFrameworkUiTypes();
        Engine::TypeRegistry::Register<RecordingLayer>("RecordingLayer");
        EngineFixture::SetUp();
        HookLog().clear();
        auto* root = Engine::GameObject::Create("UIRoot");
        controller = root->AddComponent<ZuLayerController>();
    }

    // Builds one clip with a single track that brings the Content child to scale 1. The event is
    // the layer callback paired with the clip, such as OnLayerCloseDone with Close.
    static Engine::Json Clip(const char* name, const char* event) {
        return {
            {"name", name},
            {"event", event},
            {"tracks", Engine::Json::array(
                           {{{"target", "Content"}, {"property", "scale"}, {"to", {1, 1, 1}}, {"duration", 0.3}}})}};
    }

    // Adds a template named `name` to the controller's templateLayers.
    Engine::GameObject* AddTemplate(const std::string& name, LayerSetup setup = {}) {
        Engine::Json components = Engine::Json::array();
        components.push_back({{"type", "Canvas"}});
        components.push_back({{"type", "GraphicRaycaster"}});
        components.push_back({{"type", "CanvasScaler"}});
        components.push_back({{"type", "RecordingLayer"},
                              {"position", static_cast<int>(setup.position)},
                              {"layerAnimType", static_cast<int>(setup.anim)},
                              {"allowDestroy", setup.allowDestroy},
                              {"isGameLayer", setup.isGameLayer},
                              {"gContentAll", "Content"}});
        // Leaving the animator out gives a layer with no clips, and so without the events that
        // report their end.
        if (setup.animator) {
            components.push_back(
                {{"type", "Animator"},
                 {"ignoreTimeScale", true},
                 {"clips",
                  {Clip("OpenPopup", "OnLayerOpenPopupDone"), Clip("Open", "OnLayerOpenDone"),
                   Clip("ReOpen", "OnLayerReOpenDone"), Clip("Close", "OnLayerCloseDone"),
                   Clip("ClosePopup", "OnLayerPopupCloseDone"), Clip("Hide", "OnLayerSlideHideDone")}}});
        }
        // The prototype starts inactive. The child's name must stay "Content", since both the
        // layer's gContentAll and the target of the clips refer to it by that name.
        const Engine::Json node = {{"name", name},
                                   {"active", false},
                                   {"transform", {{"type", "RectTransform"}}},
                                   {"components", components},
                                   {"children",
                                    {{{"name", "Content"},
                                      {"transform", {{"type", "RectTransform"}}},
                                      {"components", {{{"type", "CanvasGroup"}}}}}}}};
        std::string error;
        auto tmpl = Engine::Template::FromJson(node, name, error);
        EXPECT_TRUE(tmpl) << error;
        // EXPECT_TRUE records the failure but carries on, and the ASSERT macros cannot be used in
        // a function that returns a value, so the null result has to stop the work here.
        if (!tmpl) return nullptr;
        // The fixture shares ownership so that the template is not freed on return while the
        // object made from it is still in use.
        templates_.push_back(tmpl);
        Engine::GameObject* proto = Engine::Instantiate(*tmpl);
        // The name is set outright instead of relying on the one Instantiate gives, so it matches
        // the name the test passed in.
        proto->SetName(name);
        controller->templateLayers.push_back(proto);
        return proto;
    }

    // Gives null when the controller returns no layer or one that is not a RecordingLayer, so
    // check the result before using it.
    RecordingLayer* Show(const std::string& key) { return dynamic_cast<RecordingLayer*>(controller->ShowLayer(key)); }

    // Names of the shown layers of a position, bottom first.
    std::vector<std::string> Names(ZuLayer::Position p) const {
        std::vector<std::string> out;
        // An entry whose layer no longer exists still takes its place in the result under a
        // marker, so a stale reference shows up in a comparison instead of vanishing.
        for (const auto& l : controller->LayersAt(p)) out.push_back(l ? l->gameObject()->name() : "<gone>");
        return out;
    }

    // A layer without a raycaster counts as having its input off, the same as one whose raycaster
    // is disabled.
    static bool InputOn(const ZuLayer* layer) { return layer->graphicRaycaster && layer->graphicRaycaster->enabled(); }

    ZuLayerController* controller = nullptr;
    std::vector<std::shared_ptr<Engine::Template>> templates_;
};

} // namespace ZuSdk::LayerTest
