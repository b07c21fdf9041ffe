/*
 * Runs one layer's side of opening, covering and closing: its input, its clips and the hand-over
 * to the controller. PlayAnimation drops whatever is still pending, then either finishes at once
 * or turns input off and sets a trigger, now or through a delayed sequence. The clip's event then
 * arrives at an On…Done method, which switches input back on, parks the covered layer or passes
 * the closed one to CacheLayer. InitLayer has to run before any of this, because it fills the
 * component references that the other methods silently skip when empty.
 */
#include "framework/ui/ZuLayer.h"

#include "framework/ui/ZuLayerChildOrder.h"
#include "framework/ui/ZuLayerController.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/ComponentMethods.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/RectTransform.h"

namespace ZuSdk {
namespace {

constexpr float kTriggerDelay = 0.2f; // real seconds
constexpr float kResetDelay = 0.5f;   // real seconds

void ApplyScaling(Engine::CanvasScaler* scaler, bool locked, float screenScale) {
    if (!scaler || locked) return;
    if (ZuLayerController* controller = ZuLayerController::Instance()) controller->ReferenceResolution(*scaler);
    scaler->matchWidthOrHeight = screenScale;
}

} // namespace

std::string_view ZuLayer::TriggerName(AnimKey key) {
    switch (key) {
        case AnimKey::OpenPopup: return "OpenPopup";
        case AnimKey::Open: return "Open";
        case AnimKey::ReOpen: return "ReOpen";
        case AnimKey::Close: return "Close";
        case AnimKey::ClosePopup: return "ClosePopup";
        case AnimKey::Hide: return "Hide";
    }
    return "";
}

void ZuLayer::RegisterMethods() {
    using Engine::ComponentMethods;
    if (ComponentMethods::IsRegistered("OnLayerOpenDone")) return;
    ComponentMethods::Register<ZuLayer>("OnLayerOpenDone", &ZuLayer::OnLayerOpenDone);
    ComponentMethods::Register<ZuLayer>("OnLayerCloseDone", &ZuLayer::OnLayerCloseDone);
    ComponentMethods::Register<ZuLayer>("OnLayerOpenPopupDone", &ZuLayer::OnLayerOpenPopupDone);
    ComponentMethods::Register<ZuLayer>("OnLayerPopupCloseDone", &ZuLayer::OnLayerPopupCloseDone);
    ComponentMethods::Register<ZuLayer>("OnLayerSlideHideDone", &ZuLayer::OnLayerSlideHideDone);
    ComponentMethods::Register<ZuLayer>("OnLayerReOpenDone", &ZuLayer::OnLayerReOpenDone);
}

void ZuLayer::ReloadCanvasScale(float /*screenRatio*/, float screenScale) {
    if (!canvasScaler) canvasScaler = GetComponent<Engine::CanvasScaler>();
    ApplyScaling(canvasScaler.Get(), lockCanvasScale, screenScale);
}

void ZuLayer::StartLayer() {
    // The controller's ShowLayer plays no clip for a None layer, so no clip end would set this
    // flag.
    if (layerAnimType == AnimType::None) isLayerAnimOpenDone = true;
}

void ZuLayer::EnableLayer() { SetGraphicRaycaster(true); }

void ZuLayer::DisableLayer() {
    if (position != Position::Middle) SetGraphicRaycaster(false);
}

void ZuLayer::Close() {
    if (onActionClose) onActionClose();
    SetGraphicRaycaster(false);
    if (ZuLayerController* controller = ZuLayerController::Instance()) controller->HideLayer(this);
}

void ZuLayer::OnLayerOpenDone() {
    SetGraphicRaycaster(true);
    isLayerAnimOpenDone = true;
}

void ZuLayer::OnLayerCloseDone() {
    HideLayer();
    isLayerAnimOpenDone = false;
    // Last: CacheLayer may destroy this layer (allowDestroy).
    if (ZuLayerController* controller = ZuLayerController::Instance()) controller->CacheLayer(this);
}

void ZuLayer::OnLayerOpenPopupDone() {
    SetGraphicRaycaster(true);
    // Off before the reset, so that the clip cannot write over the scale, position and alpha set
    // by ResetAfterAnim.
    SetAnimatorEnabled(false);
    ResetAfterAnim();
    isLayerAnimOpenDone = true;
}

void ZuLayer::OnLayerPopupCloseDone() {
    SetAnimatorEnabled(false);
    HideLayer();
    isLayerAnimOpenDone = false;
    if (ZuLayerController* controller = ZuLayerController::Instance()) controller->CacheLayer(this);
}

void ZuLayer::OnLayerSlideHideDone() {
    SetAnimatorEnabled(false);
    isLayerAnimOpenDone = false;
    // A covered layer goes inactive here and stays in its stack; the controller's HideLayer wakes
    // it when the layer above closes.
    if (!isGameLayer) gameObject()->SetActive(false);
}

void ZuLayer::OnLayerReOpenDone() {
    SetAnimatorEnabled(false);
    SetGraphicRaycaster(true);
    isLayerAnimOpenDone = true;
}

void ZuLayer::ShowUI() {
    if (Engine::GameObject* content = gContentAll.Get()) content->SetActive(true);
}

void ZuLayer::HideUI() {
    if (Engine::GameObject* content = gContentAll.Get()) content->SetActive(false);
}

void ZuLayer::InitLayer(std::string key, float /*screenRatio*/, float screenScale) {
    isLayerAnimOpenDone = false;
    layerKey = std::move(key);
    canvas = GetComponent<Engine::Canvas>();
    anim = GetComponent<Engine::Animator>();
    graphicRaycaster = GetComponent<Engine::GraphicRaycaster>();
    if (!canvasScaler) canvasScaler = GetComponent<Engine::CanvasScaler>();
    ApplyScaling(canvasScaler.Get(), lockCanvasScale, screenScale);
}

void ZuLayer::SetSortOrder(int order) {
    Engine::Canvas* c = canvas.Get();
    if (!c) return;
    c->sortingOrder = order;
    for (const auto& child : childOrders)
        if (ZuLayerChildOrder* o = child.Get()) o->ResetOrder(c->sortingOrder);
}

void ZuLayer::ResetPosition() {
    Engine::GameObject* content = gContentAll.Get();
    if (!content) return;
    if (layerAnimType == AnimType::Slide) {
        if (auto* rt = dynamic_cast<Engine::RectTransform*>(content->transform())) {
            // Equal offsets on both corners move the rect without stretching it, so the left and
            // right edges both shift by 1334.
            rt->SetOffsetMin({kSlideOffset, 0});
            rt->SetOffsetMax({kSlideOffset, 0});
        }
    } else {
        content->transform()->SetLocalPosition(glm::vec3(0));
    }
}

bool ZuLayer::CanPlay(AnimKey key) const {
    const Engine::Animator* a = anim.Get();
    if (!a || !gameObject()->activeInHierarchy()) return false;
    const std::string_view trigger = TriggerName(key);
    for (const Engine::AnimatorClip& clip : a->clips)
        if (clip.trigger == trigger) return true;
    return false;
}

void ZuLayer::PlayAnimation(AnimKey key) {
    // Comes first even if nothing will play: a Slide layer closed 0.1 s after opening would
    // otherwise still get its Open trigger as well as the Close.
    CancelPending();
    // Popups do not move when a Slide layer covers or uncovers them, so there is no clip to wait
    // for.
    if (layerAnimType == AnimType::Popup && (key == AnimKey::Hide || key == AnimKey::ReOpen)) {
        isLayerAnimOpenDone = true;
        return;
    }
    if (!CanPlay(key)) {
        // No clip will report an end: finish a close now, or the layer would stay drawn,
        // never be cached, and its HideLayer hook would never run.
        if (key == AnimKey::Close)
            OnLayerCloseDone();
        else if (key == AnimKey::ClosePopup)
            OnLayerPopupCloseDone();
        else
            isLayerAnimOpenDone = true;
        return;
    }
    // The popup, hide and reopen end handlers leave the Animator disabled, so it is switched on
    // before the trigger is set.
    SetAnimatorEnabled(true);
    isLayerAnimOpenDone = false;
    // Undoes the EnableLayer that the controller's ShowLayer has just called; an opening clip's
    // end handler turns input on again.
    SetGraphicRaycaster(false);
    switch (layerAnimType) {
        case AnimType::Slide: delayedTrigger_ = StartSequence(DelaytoRunAnim(key)); break;
        case AnimType::Popup:
            FireTrigger(key);
            if (key == AnimKey::OpenPopup) delayedReset_ = StartSequence(DelayToResetAfterAnim());
            break;
        case AnimType::None:
        case AnimType::Normal:
            // The controller sends these two keys only when a Slide layer opens or closes next to
            // this one. That layer's own trigger waits the same 0.2 s, so both movements start
            // together.
            if (key == AnimKey::Hide || key == AnimKey::ReOpen)
                delayedTrigger_ = StartSequence(DelaytoRunAnim(key));
            else
                FireTrigger(key);
            break;
    }
}

void ZuLayer::SetGraphicRaycaster(bool isEnable) {
    if (Engine::GraphicRaycaster* r = graphicRaycaster.Get()) r->SetEnabled(isEnable);
    // A raycaster serves only its own canvas, so the nested ones have to follow or their buttons
    // would still react.
    for (const auto& child : childGraphicRaycasters)
        if (Engine::GraphicRaycaster* r = child.Get()) r->SetEnabled(isEnable);
}

void ZuLayer::FireTrigger(AnimKey key) {
    if (Engine::Animator* a = anim.Get()) a->SetTrigger(TriggerName(key));
}

void ZuLayer::ResetAfterAnim() {
    Engine::GameObject* content = gContentAll.Get();
    if (!content || layerAnimType == AnimType::Slide) return;
    content->transform()->SetLocalScale(glm::vec3(1));
    content->transform()->SetLocalPosition(glm::vec3(0));
    if (auto* group = content->GetComponent<Engine::CanvasGroup>()) group->alpha = 1;
}

Engine::Sequence ZuLayer::DelaytoRunAnim(AnimKey key) {
    // Held as a Ref because the layer may be destroyed during the wait; Get then gives null and
    // the sequence just ends.
    Engine::Ref<ZuLayer> self(this);
    co_await Engine::WaitRealSeconds{kTriggerDelay};
    if (ZuLayer* layer = self.Get()) {
        // Cleared before the trigger fires, so a later CancelPending does not try to stop a
        // sequence that has already done its work.
        layer->delayedTrigger_ = {};
        layer->FireTrigger(key);
    }
}

// Fallback for a popup whose opening clip left it faded. With alpha at 0.6 after the wait, the
// content gets scale 1, position 0 and alpha 1; with alpha already 1, or no CanvasGroup, nothing
// is touched.
Engine::Sequence ZuLayer::DelayToResetAfterAnim() {
    Engine::Ref<ZuLayer> self(this);
    co_await Engine::WaitRealSeconds{kResetDelay};
    ZuLayer* layer = self.Get();
    if (!layer) co_return;
    layer->delayedReset_ = {};
    Engine::GameObject* content = layer->gContentAll.Get();
    if (!content || layer->layerAnimType == AnimType::Slide) co_return;
    auto* group = content->GetComponent<Engine::CanvasGroup>();
    if (group && group->alpha < 1) layer->ResetAfterAnim();
}

void ZuLayer::SetAnimatorEnabled(bool enabled) {
    if (Engine::Animator* a = anim.Get()) a->SetEnabled(enabled);
}

void ZuLayer::CancelPending() {
    if (delayedTrigger_) StopSequence(delayedTrigger_);
    if (delayedReset_) StopSequence(delayedReset_);
    delayedTrigger_ = {};
    delayedReset_ = {};
}

} // namespace ZuSdk
