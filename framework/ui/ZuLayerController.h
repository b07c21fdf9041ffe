#pragma once
// ZuLayerController: turns a layer name into a live layer (ZuLayer), stacks it in one of three
// positions (Bootom, Middle, Top) with its draw order and plane distance, hides it again,
// keeps hidden layers for reuse and adapts every layer's UI scaling to the screen shape.
//
//   ZuLayerController::Instance()->ShowLayer("LMainMenu");   // nullptr: no such template
//
// One per scene, on the UI root (not carried across scene loads). Templates are searched in
// templateLayers (by object name), then — with allowScreenRotation — in
// path + "/Landscape/" or "/Portrait/", then in path + "/" + name (resources under assets/).
// Live layers are named name + "_" + n, n being the count of their position's stack when they
// were stacked, plus one ("LMainMenu_1"). Hidden layers are cached and reused oldest first
// without StartLayer; allowDestroy layers are destroyed instead. The toast manager's canvas
// renders through uiCamera and follows the same scaling; layerLoading is the loading overlay.
// Main thread only.

#include "framework/ui/ZuLayer.h"
#include "framework/ui/ZuLoading.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ServiceInstance.h"
#include "platform/engine/Template.h"
#include "platform/render/Camera.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"

#include <glm/glm.hpp>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace ZuSdk {

class ZuLayerController : public Engine::Behaviour, public Engine::ServiceInstance<ZuLayerController> {
public:
    using Position = ZuLayer::Position;
    static constexpr int kPositionCount = 3;

    // --- set on the scene object ---
    Engine::Ref<Engine::Camera> uiCamera;
    Engine::Ref<Engine::RectTransform> rectMain;   // stands for the screen size when set
    Engine::Ref<Engine::GameObject> layerMiniMask; // shown while a Middle layer is open
    Engine::Ref<ZuLoading> layerLoading;
    std::string firstLayer;
    std::string path = "UI/Layers";
    int deepOrder = 5;
    int deepPlaneDistance = 100;
    std::vector<int> deepOrderStarts{0, 100, 200};       // by Position value
    std::vector<int> planeDistanceStarts{900, 600, 300}; // by Position value
    bool allowScreenRotation = false;
    glm::vec2 resolutionLandscape{0.0f}; // (0, 0): swap the scaler's own width and height
    glm::vec2 resolutionPortrait{0.0f};
    std::vector<std::string> readyLayers;                        // built at start, straight into the cache
    std::vector<Engine::Ref<Engine::GameObject>> templateLayers; // searched by object name
    std::vector<Engine::Ref<Engine::CanvasScaler>> uiCanvasScalers;
    std::function<void()> OnShowNewLayer; // a Bootom layer came out of CreateLayer
    // --- state ---
    // Hidden layers by name, in the order names were first cached.
    std::vector<std::pair<std::string, std::vector<Engine::Ref<ZuLayer>>>> layerCaches;
    // Shown layers by position value, index 0 lowest.
    std::array<std::vector<Engine::Ref<ZuLayer>>, kPositionCount> layers;
    float screenRatio = 1;
    float canvasScale = 0;
    int screenWidthCache = 0;
    int screenHeightCache = 0;
    bool landscapse = false;

    template <class B>
    static void Reflect(B& b) {
        b.Field("uiCamera", &ZuLayerController::uiCamera)
            .Field("rectMain", &ZuLayerController::rectMain)
            .Field("layerMiniMask", &ZuLayerController::layerMiniMask)
            .Field("layerLoading", &ZuLayerController::layerLoading)
            .Field("firstLayer", &ZuLayerController::firstLayer)
            .Field("path", &ZuLayerController::path)
            .Field("deepOrder", &ZuLayerController::deepOrder)
            .Field("deepPlaneDistance", &ZuLayerController::deepPlaneDistance)
            .Field("deepOrderStarts", &ZuLayerController::deepOrderStarts)
            .Field("planeDistanceStarts", &ZuLayerController::planeDistanceStarts)
            .Field("allowScreenRotation", &ZuLayerController::allowScreenRotation)
            .Field("resolutionLandscape", &ZuLayerController::resolutionLandscape)
            .Field("resolutionPortrait", &ZuLayerController::resolutionPortrait)
            .Field("readyLayers", &ZuLayerController::readyLayers)
            .Field("templateLayers", &ZuLayerController::templateLayers)
            .Field("uiCanvasScalers", &ZuLayerController::uiCanvasScalers)
            .Field("screenRatio", &ZuLayerController::screenRatio)
            .Field("canvasScale", &ZuLayerController::canvasScale)
            .Field("landscapse", &ZuLayerController::landscapse);
    }

    // Instance(): the scene's controller, the first to wake (a later one stays unregistered),
    // else one looked up in the loaded scenes.

    // Builds or reuses the layer `key`, stacks and shows it. nullptr when there is no template.
    ZuLayer* ShowLayer(const std::string& key);
    void HideLayer(const std::string& key);
    // Takes a shown layer off its stack and starts its closing animation; not shown: nothing.
    void HideLayer(ZuLayer* layer);
    // Destroys an allowDestroy layer, else deactivates and caches it under its name.
    void CacheLayer(ZuLayer* layer);
    void RemoveLayerGame();
    void GotoLogin();
    // Every shown layer at once, without animation; the loading overlay and the mini mask too.
    void HideAllLayer();
    void FocusMiniGame(ZuDragLayerEvent* drag);
    // Close() on every Bootom layer named exactly "LPopup".
    void CloseAllPopupBottom();
    // The loading overlay, hidden again after 15 s of real time.
    void ShowLoading();
    // `actionCallback` runs after an automatic hide (not after HideLoading).
    void ShowLoading(bool autoHide, std::function<void()> actionCallback);
    void HideLoading();
    bool IsLayerLoadingActive() const;

    // Highest-placed shown layer of class T, walking Bootom, Middle, Top (so Top wins).
    template <class T>
    T* GetLayer() const {
        T* found = nullptr;
        for (const auto& list : layers)
            for (const auto& ref : list)
                if (T* t = dynamic_cast<T*>(ref.Get())) found = t;
        return found;
    }
    // The last layer named `key` in the first position list (Bootom, Middle, Top) holding one.
    ZuLayer* GetLayer(const std::string& key) const;
    template <class T>
    T* GetLayerCache() const {
        T* found = nullptr;
        for (const auto& entry : layerCaches)
            for (const auto& ref : entry.second)
                if (T* t = dynamic_cast<T*>(ref.Get())) found = t;
        return found;
    }
    ZuLayer* GetLayerCache(const std::string& key) const;
    ZuLayer* GetCurrentLayer(Position position) const;
    bool IsCurrentLayer(const std::string& key) const;
    bool IsLayerExisted(const std::string& key) const;
    template <class T>
    bool IsLayerExisted() const {
        return GetLayer<T>() != nullptr;
    }
    Engine::GameObject* GetTemplateLayer(const std::string& name) const;
    const std::vector<Engine::Ref<ZuLayer>>& LayersAt(Position position) const {
        return layers[static_cast<int>(position)];
    }

    // Orientation, ratio and canvasScale from the screen (or rectMain).
    void CalculatorScale();
    // Current scaling to uiCanvasScalers, every shown layer (cached ones keep theirs) and the
    // toast canvas.
    void ReloadCanvasScaler();
    // With allowScreenRotation, turns `scaler`'s reference resolution to the orientation.
    void ReferenceResolution(Engine::CanvasScaler& scaler) const;
    // The pointer's screen position as a world point through the UI camera.
    glm::vec3 GetMousePoint() const;
    // A world point as a screen point through the main camera.
    glm::vec3 GetMousePoint(const glm::vec3& pos) const;
    glm::vec3 WorldToScreenPoint(const glm::vec3& worldPoint) const;
    bool IsIpad() const { return screenRatio < 1.5f; }
    bool IsLandscape() const { return landscapse; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    ZuLayer* CreateLayer(const std::string& nameLayer, const Engine::GameObject* obj, bool ignoreShow);
    ZuLayer* ShowLayer(ZuLayer* layer);
    void PrivateHideLayer(ZuLayer* layer);
    void DestroyLayerObject(ZuLayer* layer);
    const Engine::GameObject* FindTemplate(const std::string& nameLayer, const Engine::GameObject* obj);
    std::vector<Engine::Ref<ZuLayer>>& ListOf(const ZuLayer& layer) { return layers[static_cast<int>(layer.position)]; }
    void SetMiniMask(bool shown);
    void UnloadAllAssets();
    Engine::Sequence WaitRemoveLayerGame(Engine::Ref<ZuLayer> layer);
    Engine::Sequence UnloadAllUnusedAssets();
    Engine::Sequence WaitCheckScreenSize();

    std::shared_ptr<const Engine::Template> loadedTemplate_; // keeps a resource alive until cloned
};

} // namespace ZuSdk
