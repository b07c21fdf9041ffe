/*
 * Keeps the open layers in one stack per position, with the last entry on top, and the closed ones
 * in caches grouped by key. CreateLayer reuses a cached layer or builds one and places it above
 * the current top; ShowLayer then pushes it and starts its clip, if any. HideLayer takes a layer
 * out of its stack and starts the closing clip, whose end comes back through CacheLayer. A layer's
 * layerIndex must match its place in the stack, since HideLayer uses it to find the neighbour
 * below. Screen scaling is worked out here too.
 */
#include "framework/ui/ZuLayerController.h"

#include "framework/services/ZuDebug.h"
#include "framework/ui/ZuDragLayerEvent.h"
#include "framework/ui/ZuNotifyController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Instantiate.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Template.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <stdexcept>
#include <memory>

namespace ZuSdk {
namespace {

constexpr float kWideRatio = 1.78f;
constexpr float kScreenCheckDelay = 10; // real seconds

int StartValue(const std::vector<int>& values, ZuLayer::Position position, int fallback) {
    const auto i = static_cast<size_t>(position);
    return i < values.size() ? values[i] : fallback;
}

bool IsZero(glm::vec2 v) { return v.x * v.x + v.y * v.y < 1e-10f; }

} // namespace

void ZuLayerController::Awake() {
    RegisterInstance(Engine::SecondInstance::Stay);
    if (ZuNotifyController* toasts = ZuNotifyController::Instance()) toasts->SetCamera(uiCamera.Get());
}

void ZuLayerController::OnDestroy() { UnregisterInstance(); }

void ZuLayerController::Start() {
    // Must come before any CreateLayer, because InitLayer receives the screenRatio and canvasScale
    // worked out here.
    CalculatorScale();
    ReloadCanvasScaler();
    // Builds these layers ahead of use: they get InitLayer and StartLayer but not the ShowLayer
    // hook, and enter no stack. The loop walks a copy, so a hook that changes readyLayers cannot
    // disturb it.
    for (const std::string& name : std::vector<std::string>(readyLayers)) {
        if (ZuLayer* layer = CreateLayer(name, nullptr, true)) {
            layer->gameObject()->SetActive(false);
            CacheLayer(layer);
        }
    }
    if (!firstLayer.empty()) {
        if (ZuLayer* layer = ShowLayer(CreateLayer(firstLayer, nullptr, false))) layer->FirstLoadLayer();
    }
    StartSequence(WaitCheckScreenSize());
}

// --- showing ----------------------------------------------------------------------------------

ZuLayer* ZuLayerController::ShowLayer(const std::string& key) { return ShowLayer(CreateLayer(key, nullptr, false)); }

// Looks at the given object, then templateLayers, then the resources. With rotation allowed and a
// portrait screen, the name LPopup is tried as Portrait/LPopup under path and then as plain
// LPopup.
const Engine::GameObject* ZuLayerController::FindTemplate(const std::string& nameLayer, const Engine::GameObject* obj) {
    if (obj) return obj;
    if (const Engine::GameObject* t = GetTemplateLayer(nameLayer)) return t;
    std::vector<std::string> candidates;
    if (allowScreenRotation) candidates.push_back(path + "/" + (landscapse ? "Landscape/" : "Portrait/") + nameLayer);
    candidates.push_back(path + "/" + nameLayer);
    for (const std::string& resource : candidates) {
        // Only look at files that exist: a missing orientation variant is normal, not an error.
        if (!Engine::Resources::Locate(resource, {".json"})) continue;
        if (auto t = Engine::Resources::Load<Engine::Template>(resource)) {
            // The returned pointer leads into this template, so it is held here until CreateLayer
            // has made its copy and drops it.
            loadedTemplate_ = t;
            return &t->prototype();
        }
    }
    return nullptr;
}

// A reused layer has been through InitLayer and StartLayer before, so it skips both and goes
// straight to the ShowLayer hook; obj is then not looked at. The layer is not in a stack until
// ShowLayer pushes it.
ZuLayer* ZuLayerController::CreateLayer(const std::string& nameLayer, const Engine::GameObject* obj, bool ignoreShow) {
    ZuLayer* layer = nullptr;
    bool isNew = false;
    for (auto& [name, cached] : layerCaches) {
        if (name != nameLayer) continue;
        // Skip entries destroyed behind the cache's back.
        while (!cached.empty() && !cached.front()) cached.erase(cached.begin());
        if (cached.empty()) break;
        layer = cached.front().Get();
        // Out of the cache while in use, or a second opening would get the same object and
        // RemoveLayerGame could destroy it on screen.
        cached.erase(cached.begin());
        layer->gameObject()->SetActive(true);
        break;
    }
    if (!layer) {
        const Engine::GameObject* proto = FindTemplate(nameLayer, obj);
        if (!proto) {
            ZuDebug::LogError(nameLayer + " Layer not found from local");
            return nullptr;
        }
        Engine::GameObject* go = Engine::Instantiate(*proto, nullptr);
        loadedTemplate_.reset();
        layer = go ? go->GetComponent<ZuLayer>() : nullptr;
        if (!layer) {
            ZuDebug::LogError(nameLayer + " Layer not found from local");
            if (go) Engine::Destroy(go);
            return nullptr;
        }
        go->SetActive(true);
        layer->InitLayer(nameLayer, screenRatio, canvasScale);
        if (Engine::Canvas* c = layer->canvas.Get()) {
            // planeDistance, set further down, counts only in this render mode.
            c->renderMode = Engine::RenderMode::ScreenSpaceCamera;
            c->worldCamera = uiCamera;
        }
        isNew = true;
    }

    const std::vector<Engine::Ref<ZuLayer>>& list = ListOf(*layer);
    const int n = static_cast<int>(list.size());
    int order = StartValue(deepOrderStarts, layer->position, 0);
    float plane = static_cast<float>(StartValue(planeDistanceStarts, layer->position, 100));
    // A new layer goes in front of the current top. With a top at order 20 and plane 90, a
    // deepOrder of 5 and a deepPlaneDistance of 10 give 25 and 80. If the top is destroyed or has
    // no canvas, the start values stand.
    if (n > 0) {
        if (const Engine::Canvas* below = list.back() ? list.back()->canvas.Get() : nullptr) {
            order = below->sortingOrder + deepOrder;
            plane = below->planeDistance - static_cast<float>(deepPlaneDistance);
        }
    }
    layer->transform()->SetAsLastSibling();
    layer->gameObject()->SetName(nameLayer + "_" + std::to_string(n + 1));
    layer->SetSortOrder(order);
    if (Engine::Canvas* c = layer->canvas.Get()) c->planeDistance = plane;

    // The new layer is not in its stack yet, so GetCurrentLayer still returns the one about to be
    // covered.
    if (OnShowNewLayer && layer->position == Position::Bootom) OnShowNewLayer();
    if (isNew) layer->StartLayer();
    if (!ignoreShow) layer->ShowLayer();
    return layer;
}

ZuLayer* ZuLayerController::ShowLayer(ZuLayer* layer) {
    if (!layer) return nullptr;
    std::vector<Engine::Ref<ZuLayer>>& list = ListOf(*layer);
    ZuLayer* previous = list.empty() ? nullptr : list.back().Get();
    if (previous) previous->DisableLayer();
    if (layer->position == Position::Middle) SetMiniMask(true);
    layer->layerIndex = static_cast<int>(list.size());
    list.push_back(layer);
    // Has to precede PlayAnimation, which turns input off again for the length of the clip. A None
    // layer plays nothing and keeps this state.
    layer->EnableLayer();
    switch (layer->layerAnimType) {
        case ZuLayer::AnimType::Slide:
            layer->PlayAnimation(ZuLayer::AnimKey::Open);
            if (previous) previous->PlayAnimation(ZuLayer::AnimKey::Hide);
            break;
        case ZuLayer::AnimType::Normal: layer->PlayAnimation(ZuLayer::AnimKey::Open); break;
        case ZuLayer::AnimType::Popup: layer->PlayAnimation(ZuLayer::AnimKey::OpenPopup); break;
        case ZuLayer::AnimType::None: break;
    }
    return layer;
}

// --- hiding -----------------------------------------------------------------------------------

void ZuLayerController::HideLayer(const std::string& key) {
    if (ZuLayer* layer = GetLayer(key)) HideLayer(layer);
}

void ZuLayerController::HideLayer(ZuLayer* layer) {
    if (!layer) return;
    std::vector<Engine::Ref<ZuLayer>>& list = ListOf(*layer);
    const auto it = std::find(list.begin(), list.end(), Engine::Ref<ZuLayer>(layer));
    // Already out of its stack, as on a second Close: leaving here keeps the hooks and the closing
    // clip from running twice.
    if (it == list.end()) return;
    list.erase(it);
    const int i = layer->layerIndex;
    const int count = static_cast<int>(list.size());

    ZuLayer* below = nullptr;
    // count is the size after the removal. Of three layers, closing index 2 gives count 2: the top
    // left, and list[1] takes over. Closing index 1 also gives 2, so list[0] is reloaded without
    // EnableLayer, and the former index 2 becomes 1.
    if (i > 0 && count >= i) {
        // A destroyed neighbour, or a ReloadLayer that throws a standard exception, is logged and
        // then treated as no neighbour, so the closing itself still goes through.
        try {
            below = list[i - 1].Get();
            if (!below) throw std::runtime_error("the layer was destroyed");
            // A slide-hidden layer is inactive, and CanPlay would refuse its ReOpen clip.
            below->gameObject()->SetActive(true);
            below->ReloadLayer();
        } catch (const std::exception& e) {
            ZuDebug::LogWarning("DONOT HAVE LAYER " + std::to_string(i - 1) + " - " + e.what());
            below = nullptr;
        }
    }
    if (i == count) {
        if (below) below->EnableLayer();
    } else {
        // A covered layer left: only the ones above move down.
        for (int k = std::max(i, 0); k < count; ++k)
            if (ZuLayer* l = list[k].Get()) l->layerIndex = k;
    }

    layer->BeforeHideLayer();
    if (layer->position == Position::Middle && list.empty()) {
        SetMiniMask(false);
        // Started before the closing clip, but it waits until this last Middle layer is inactive
        // or destroyed.
        StartSequence(WaitRemoveLayerGame(layer));
    }
    switch (layer->layerAnimType) {
        case ZuLayer::AnimType::None:
            layer->HideLayer();
            if (layer->allowDestroy)
                DestroyLayerObject(layer);
            else
                CacheLayer(layer);
            break;
        case ZuLayer::AnimType::Slide:
            layer->PlayAnimation(ZuLayer::AnimKey::Close);
            if (below) below->PlayAnimation(ZuLayer::AnimKey::ReOpen);
            break;
        case ZuLayer::AnimType::Popup: layer->PlayAnimation(ZuLayer::AnimKey::ClosePopup); break;
        case ZuLayer::AnimType::Normal: layer->PlayAnimation(ZuLayer::AnimKey::Close); break;
    }
}

void ZuLayerController::DestroyLayerObject(ZuLayer* layer) {
    layer->DestroyLayer();
    Engine::Destroy(layer->gameObject());
    UnloadAllAssets();
}

void ZuLayerController::CacheLayer(ZuLayer* layer) {
    // A layer already on its way out is not destroyed or cached a second time.
    if (!layer || layer->IsDestroyPending()) return;
    if (layer->allowDestroy) {
        DestroyLayerObject(layer);
        return;
    }
    layer->gameObject()->SetActive(false);
    const Engine::Ref<ZuLayer> ref(layer);
    for (auto& [name, cached] : layerCaches) {
        if (name != layer->layerKey) continue;
        // A layer cached twice could be handed to two openings at once.
        if (std::find(cached.begin(), cached.end(), ref) == cached.end()) cached.push_back(ref);
        return;
    }
    layerCaches.emplace_back(layer->layerKey, std::vector<Engine::Ref<ZuLayer>>{ref});
}

// Hides without a clip and leaves the stacks to HideAllLayer. Since no closing clip moves the
// content back, ResetPosition puts it at its starting place before the layer is cached.
void ZuLayerController::PrivateHideLayer(ZuLayer* layer) {
    layer->DisableLayer();
    layer->BeforeHideLayer();
    layer->HideLayer();
    if (layer->allowDestroy) {
        layer->DestroyLayer();
        Engine::Destroy(layer->gameObject());
    } else {
        layer->ResetPosition();
        CacheLayer(layer);
    }
}

void ZuLayerController::HideAllLayer() {
    HideLoading();
    SetMiniMask(false);
    for (Position p : {Position::Middle, Position::Top, Position::Bootom}) {
        // A hook may open or close layers: walk a snapshot.
        const std::vector<Engine::Ref<ZuLayer>> snapshot = layers[static_cast<int>(p)];
        for (const auto& ref : snapshot)
            if (ZuLayer* layer = ref.Get()) PrivateHideLayer(layer);
    }
    for (auto& list : layers) list.clear();
    // After the loop, because the game layers closed above are in the cache only now.
    RemoveLayerGame();
    UnloadAllAssets();
}

void ZuLayerController::GotoLogin() {
    HideAllLayer();
    ShowLayer(CreateLayer(firstLayer, nullptr, false));
}

void ZuLayerController::RemoveLayerGame() {
    // Touches cached layers only; open ones are not reached. Dead references are dropped along the
    // way.
    for (auto& entry : layerCaches) {
        auto& cached = entry.second;
        // Backwards, so that erasing an entry does not shift those still to be visited.
        for (int k = static_cast<int>(cached.size()) - 1; k >= 0; --k) {
            ZuLayer* layer = cached[k].Get();
            if (layer && !layer->isGameLayer) continue;
            cached.erase(cached.begin() + k);
            if (!layer) continue;
            layer->DisableLayer();
            layer->BeforeHideLayer();
            layer->HideLayer();
            layer->DestroyLayer();
            Engine::Destroy(layer->gameObject());
        }
    }
    UnloadAllAssets();
}

void ZuLayerController::CloseAllPopupBottom() {
    // Close takes the layer out of the list, so the matches are collected first.
    std::vector<Engine::Ref<ZuLayer>> popups;
    for (const auto& ref : layers[static_cast<int>(Position::Bootom)])
        if (ref && ref->layerKey == "LPopup") popups.push_back(ref);
    for (const auto& ref : popups)
        if (ZuLayer* layer = ref.Get()) layer->Close();
}

// Brings the window that owns drag to the front, or with null fades all of them to 0.4 and removes
// the mask.
void ZuLayerController::FocusMiniGame(ZuDragLayerEvent* drag) {
    std::vector<ZuLayer*> minis;
    for (const auto& ref : layers[static_cast<int>(Position::Middle)])
        if (ZuLayer* l = ref.Get(); l && l->dragMini) minis.push_back(l);
    if (minis.empty()) return;
    const auto setAlpha = [&](float alpha) {
        for (ZuLayer* l : minis)
            if (Engine::CanvasGroup* g = l->dragMini->canvasGroup.Get()) g->alpha = alpha;
    };
    if (!drag) {
        SetMiniMask(false);
        setAlpha(0.4f);
        return;
    }
    SetMiniMask(true);
    setAlpha(1);
    const auto order = [](const ZuLayer* l) { return l->canvas ? l->canvas->sortingOrder : 0; };
    std::vector<ZuLayer*> sorted = minis;
    std::stable_sort(sorted.begin(), sorted.end(), [&](ZuLayer* a, ZuLayer* b) { return order(a) < order(b); });
    ZuLayer* top = sorted.back();
    ZuLayer* target = nullptr;
    for (ZuLayer* l : sorted)
        if (l->dragMini.Get() == drag) {
            target = l;
            break;
        }
    // Only the two windows trade places. With A, B and C at orders 10, 15 and 20, focusing A gives
    // A 20 and C 10 while B keeps 15; indices and plane distances are swapped the same way.
    if (target && target != top && target->canvas && top->canvas) {
        std::swap(target->layerIndex, top->layerIndex);
        const int topOrder = top->canvas->sortingOrder, targetOrder = target->canvas->sortingOrder;
        top->SetSortOrder(targetOrder);
        target->SetSortOrder(topOrder);
        std::swap(target->canvas->planeDistance, top->canvas->planeDistance);
    }
    auto& middle = layers[static_cast<int>(Position::Middle)];
    // The stack must follow the new orders, since its last entry counts as the top: CreateLayer
    // numbers the next layer from it, and layerIndex has to agree with it.
    std::stable_sort(middle.begin(), middle.end(), [&](const Engine::Ref<ZuLayer>& a, const Engine::Ref<ZuLayer>& b) {
        return (a ? order(a.Get()) : 0) < (b ? order(b.Get()) : 0);
    });
}

// --- loading overlay --------------------------------------------------------------------------

void ZuLayerController::ShowLoading() { ShowLoading(true, nullptr); }

void ZuLayerController::ShowLoading(bool autoHide, std::function<void()> actionCallback) {
    if (ZuLoading* loading = layerLoading.Get()) loading->ShowLoading(autoHide, std::move(actionCallback));
}

void ZuLayerController::HideLoading() {
    if (ZuLoading* loading = layerLoading.Get()) loading->HideLoading();
}

bool ZuLayerController::IsLayerLoadingActive() const {
    const ZuLoading* loading = layerLoading.Get();
    return loading && loading->gameObject()->activeSelf();
}

// --- lookups ----------------------------------------------------------------------------------

ZuLayer* ZuLayerController::GetLayer(const std::string& key) const {
    // Stacks are searched in Position order, and within one the topmost match wins. A key open in
    // both Bootom and Top gives the Bootom layer.
    for (const auto& list : layers) {
        ZuLayer* found = nullptr;
        for (const auto& ref : list)
            if (ref && ref->layerKey == key) found = ref.Get();
        if (found) return found;
    }
    return nullptr;
}

ZuLayer* ZuLayerController::GetLayerCache(const std::string& key) const {
    for (const auto& [name, cached] : layerCaches) {
        ZuLayer* found = nullptr;
        for (const auto& ref : cached)
            if (ref && ref->layerKey == key) found = ref.Get();
        if (found) return found;
    }
    return nullptr;
}

ZuLayer* ZuLayerController::GetCurrentLayer(Position position) const {
    const auto& list = layers[static_cast<int>(position)];
    return list.empty() ? nullptr : list.back().Get();
}

bool ZuLayerController::IsCurrentLayer(const std::string& key) const {
    for (const auto& list : layers)
        if (!list.empty() && list.back() && list.back()->layerKey == key) return true;
    return false;
}

bool ZuLayerController::IsLayerExisted(const std::string& key) const {
    for (const auto& list : layers)
        for (const auto& ref : list)
            if (ref && ref->layerKey == key) return true;
    return false;
}

Engine::GameObject* ZuLayerController::GetTemplateLayer(const std::string& name) const {
    for (const auto& ref : templateLayers)
        if (ref && ref->name() == name) return ref.Get();
    return nullptr;
}

// --- scaling ----------------------------------------------------------------------------------

void ZuLayerController::CalculatorScale() {
    glm::vec2 size = Engine::Screen::size();
    if (const Engine::RectTransform* rt = rectMain.Get()) size = rt->rect().size();
    const float w = size.x, h = size.y;
    landscapse = w >= h;
    if (landscapse) {
        screenRatio = h > 0 ? w / h : 1;
        // Weight 1 matches the canvas to the height, 0 to the width. 2400 x 1080 has ratio 2.22
        // and gets 1; 1024 x 768 has 1.33 and gets 0. Portrait measures height over width and
        // reverses the weights, so beyond 1.78 the short side decides in both cases.
        canvasScale = screenRatio > kWideRatio ? 1.0f : 0.0f;
    } else {
        screenRatio = w > 0 ? h / w : 1;
        canvasScale = screenRatio > kWideRatio ? 0.0f : 1.0f;
    }
    screenWidthCache = static_cast<int>(w);
    screenHeightCache = static_cast<int>(h);
}

void ZuLayerController::ReloadCanvasScaler() {
    for (const auto& ref : uiCanvasScalers) {
        if (Engine::CanvasScaler* scaler = ref.Get()) {
            ReferenceResolution(*scaler);
            scaler->matchWidthOrHeight = canvasScale;
        }
    }
    for (const auto& list : layers)
        for (const auto& ref : list)
            if (ZuLayer* layer = ref.Get()) layer->ReloadCanvasScale(screenRatio, canvasScale);
    if (ZuNotifyController* toasts = ZuNotifyController::Instance())
        toasts->ReloadCanvasScale(screenRatio, canvasScale);
}

void ZuLayerController::ReferenceResolution(Engine::CanvasScaler& scaler) const {
    if (!allowScreenRotation) return;
    const glm::vec2 ref = scaler.referenceResolution;
    if (landscapse) {
        // Already the right way round: left alone, so repeated calls do not flip it back. A
        // portrait 750 x 1334 with no resolutionLandscape becomes 1334 x 750, and the next call
        // stops here.
        if (ref.x >= ref.y) return;
        scaler.referenceResolution = IsZero(resolutionLandscape) ? glm::vec2(ref.y, ref.x) : resolutionLandscape;
    } else {
        if (ref.x <= ref.y) return;
        scaler.referenceResolution = IsZero(resolutionPortrait) ? glm::vec2(ref.y, ref.x) : resolutionPortrait;
    }
}

// Takes the pointer position to world space through the UI camera. Without a camera the raw
// pointer comes back; without an input system the pointer counts as (0, 0).
glm::vec3 ZuLayerController::GetMousePoint() const {
    glm::vec2 pointer{0.0f};
    if (const Engine::InputSystem* input = Engine::InputSystem::Current()) pointer = input->pointerPosition();
    const Engine::Camera* cam = uiCamera.Get();
    return cam ? cam->ScreenToWorldPoint(glm::vec3(pointer, 0)) : glm::vec3(pointer, 0);
}

// Goes the other way from the overload above: a world point to screen space, through the main
// camera. WorldToScreenPoint does the same with uiCamera.
glm::vec3 ZuLayerController::GetMousePoint(const glm::vec3& pos) const {
    const Engine::Camera* cam = Engine::Camera::main();
    return cam ? cam->WorldToScreenPoint(pos) : pos;
}

glm::vec3 ZuLayerController::WorldToScreenPoint(const glm::vec3& worldPoint) const {
    const Engine::Camera* cam = uiCamera.Get();
    return cam ? cam->WorldToScreenPoint(worldPoint) : worldPoint;
}

// --- timed sequences --------------------------------------------------------------------------

void ZuLayerController::SetMiniMask(bool shown) {
    if (Engine::GameObject* mask = layerMiniMask.Get()) mask->SetActive(shown);
}

void ZuLayerController::UnloadAllAssets() { StartSequence(UnloadAllUnusedAssets()); }

// The Ref turns null if the layer is destroyed, which ends the wait just as going inactive does.
// The controller is fetched again because it may be gone by then.
Engine::Sequence ZuLayerController::WaitRemoveLayerGame(Engine::Ref<ZuLayer> layer) {
    co_await Engine::WaitUntil{[layer] { return !layer || !layer->gameObject()->activeSelf(); }};
    if (ZuLayerController* c = Instance()) c->RemoveLayerGame();
}

Engine::Sequence ZuLayerController::UnloadAllUnusedAssets() {
    // Destroyed layers are freed at the end of the frame; only then are their assets unused.
    co_await Engine::NextFrame{};
    Engine::Resources::UnloadUnused();
}

// Runs once, ten real seconds after Start, and repeats the scaling if rectMain has changed size
// since it was measured. Without rectMain there is nothing to compare.
Engine::Sequence ZuLayerController::WaitCheckScreenSize() {
    co_await Engine::WaitRealSeconds{kScreenCheckDelay};
    ZuLayerController* c = Instance();
    if (!c) co_return;
    const Engine::RectTransform* rt = c->rectMain.Get();
    if (!rt) co_return;
    const glm::vec2 size = rt->rect().size();
    if (static_cast<int>(size.x) != c->screenWidthCache || static_cast<int>(size.y) != c->screenHeightCache) {
        c->CalculatorScale();
        c->ReloadCanvasScaler();
    }
}

} // namespace ZuSdk
