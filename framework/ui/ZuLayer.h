#pragma once
// ZuLayer: the base component of every screen and popup. It sits on the root of a layer
// template beside the layer's Canvas, GraphicRaycaster, CanvasScaler and Animator. The layer
// controller (ZuLayerController) builds, stacks, hides and caches layers and calls the hooks
// below; screens override them, calling the base first.
//
// Hooks a screen sees, in the order the controller calls them for a new layer:
//   InitLayer (non-virtual) → StartLayer (new layers only) → ShowLayer → EnableLayer,
// and when covered / uncovered / closed:
//   DisableLayer … ReloadLayer → EnableLayer … BeforeHideLayer → HideLayer → DestroyLayer.
//
// Animations are the Animator's clips, fired by trigger: "OpenPopup", "Open", "ReOpen",
// "Close", "ClosePopup" and "Hide" (AnimKey names). Each clip's event calls the matching
// On…Done below, which turns input back on (open keys) or hands the layer back to the
// controller (close keys). Input stays off while a clip runs. Triggers of Slide layers, and
// the Hide/ReOpen triggers of None/Normal layers, fire 0.2 s of real time late; a popup's
// content is restored 0.5 s of real time after it opens if its clip left it faded. Both
// delays run on real time because layers animate over a paused game.
//
// A clip that cannot play — no Animator, the layer's object inactive (a slide-hidden layer),
// or no clip for the trigger — ends at once: a close key calls its On…Done at once, so the
// layer is still hidden and cached; any other key only marks the opening done. A new
// PlayAnimation cancels a delayed trigger or content reset still pending from the previous
// one, and the Animator drops a replaced clip without its event.

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Sequence.h"
#include "framework/ui/ZuDragLayerEvent.h"
#include "framework/ui/ZuLayerChildOrder.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace ZuSdk {

class ZuLayer : public Engine::Behaviour {
public:
    enum class AnimKey { OpenPopup = 0, Open = 1, ReOpen = 2, Close = 3, ClosePopup = 4, Hide = 5 };
    enum class AnimType { None = 0, Slide = 1, Popup = 2, Normal = 3 };
    enum class Position { Bootom = 0, Middle = 1, Top = 2 };

    // Canvas units a Slide layer's content is moved to the right by ResetPosition (one design
    // width); the templates' slide clips move by the same distance.
    static constexpr float kSlideOffset = 1334;

    // --- set on the template ---
    Engine::Ref<ZuDragLayerEvent> dragMini;      // draggable window layers only
    Engine::Ref<Engine::GameObject> gContentAll; // what the clips move, scale and fade
    AnimType layerAnimType = AnimType::None;
    bool allowDestroy = false; // destroyed on hide instead of cached
    bool isGameLayer = false;  // stays active after a slide-hide; purged by RemoveLayerGame
    bool lockCanvasScale = false;
    Position position = Position::Bootom;
    std::vector<Engine::Ref<Engine::GraphicRaycaster>> childGraphicRaycasters;
    std::vector<Engine::Ref<ZuLayerChildOrder>> childOrders;
    // --- taken from the layer's own components by InitLayer (canvasScaler may be set) ---
    Engine::Ref<Engine::Animator> anim;
    Engine::Ref<Engine::Canvas> canvas;
    Engine::Ref<Engine::CanvasScaler> canvasScaler;
    Engine::Ref<Engine::GraphicRaycaster> graphicRaycaster;
    // --- state ---
    int layerIndex = 0;   // index in its position's stack (kept by the controller)
    std::string layerKey; // the name it was opened by
    bool isLayerAnimOpenDone = false;
    std::function<void()> onActionClose;

    template <class B>
    static void Reflect(B& b) {
        b.Field("dragMini", &ZuLayer::dragMini)
            .Field("gContentAll", &ZuLayer::gContentAll)
            .Field("layerAnimType", &ZuLayer::layerAnimType)
            .Field("allowDestroy", &ZuLayer::allowDestroy)
            .Field("isGameLayer", &ZuLayer::isGameLayer)
            .Field("lockCanvasScale", &ZuLayer::lockCanvasScale)
            .Field("position", &ZuLayer::position)
            .Field("childGraphicRaycasters", &ZuLayer::childGraphicRaycasters)
            .Field("childOrders", &ZuLayer::childOrders)
            .Field("canvasScaler", &ZuLayer::canvasScaler)
            .Field("layerIndex", &ZuLayer::layerIndex)
            .Field("layerKey", &ZuLayer::layerKey)
            .Field("isLayerAnimOpenDone", &ZuLayer::isLayerAnimOpenDone);
    }

    // The trigger (and clip) name of a key: "OpenPopup", "Open", …
    static std::string_view TriggerName(AnimKey key);

    // --- virtual operations ---
    // Re-applies the controller's reference resolution and the match weight `screenScale`
    // unless lockCanvasScale. `screenRatio` is unused by the base.
    virtual void ReloadCanvasScale(float screenRatio, float screenScale);
    // One-time wiring of a newly built layer. Base: a None layer counts as opened.
    virtual void StartLayer();
    // Only for the controller's firstLayer, after its first show.
    virtual void FirstLoadLayer() {}
    // Every opening, new or reused.
    virtual void ShowLayer() {}
    // Became the top of its stack: input on.
    virtual void EnableLayer();
    // The layer above it was hidden.
    virtual void ReloadLayer() {}
    virtual void BeforeHideLayer() {}
    // Covered by a new layer: input off, except for Middle layers.
    virtual void DisableLayer();
    // Left the screen (stop timers, un-pause …).
    virtual void HideLayer() {}
    // Just before the object is destroyed.
    virtual void DestroyLayer() {}
    // onActionClose, input off, then the controller hides this layer. Harmless twice.
    virtual void Close();
    // Clip ends (Animator events).
    virtual void OnLayerOpenDone();
    virtual void OnLayerCloseDone();
    virtual void OnLayerOpenPopupDone();
    virtual void OnLayerPopupCloseDone();
    virtual void OnLayerSlideHideDone();
    virtual void OnLayerReOpenDone();
    virtual void ShowUI();
    virtual void HideUI();

    // --- non-virtual operations ---
    // Once, right after the layer is built.
    void InitLayer(std::string key, float screenRatio, float screenScale);
    void SetLayerIndex(int index) { layerIndex = index; }
    void SetActionClose(std::function<void()> onClose) { onActionClose = std::move(onClose); }
    // The canvas's sorting order, then every childOrders entry above it.
    void SetSortOrder(int order);
    // Slide content one design width off to the right; other types: content re-centred.
    void ResetPosition();
    void PlayAnimation(AnimKey key);

    // The Animator's clip events.
    static void RegisterMethods();

protected:
    void SetGraphicRaycaster(bool isEnable);

private:
    void FireTrigger(AnimKey key);
    void ResetAfterAnim();
    Engine::Sequence DelaytoRunAnim(AnimKey key);
    Engine::Sequence DelayToResetAfterAnim();
    bool CanPlay(AnimKey key) const;
    void SetAnimatorEnabled(bool enabled);
    void CancelPending();

    Engine::SequenceHandle delayedTrigger_;
    Engine::SequenceHandle delayedReset_;
};

} // namespace ZuSdk
