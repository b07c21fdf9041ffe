#pragma once
// ZuNotifyController: the toast manager. Short coloured messages slide in over every layer,
// queued one after another on one toast view (ZuNotifyItem); a second view comes up only for
// messages that arrive while the first is already leaving. Views are clones of gNoti under
// `content`, made on first use and never destroyed.
//
//   ZuNotifyController::Instance()->AddNotify("NOT ENOUGHT GOLD", TypeNotify::Error);
//
// One per process: the first one registers itself and survives scene loads, a later copy
// destroys itself. Its canvas renders through the UI camera the scene's layer controller hands
// over (SetCamera) and follows the controller's screen scaling (ReloadCanvasScale). It can also
// drive a marquee line (goTextRun). Main thread only.

#include "framework/ui/NotifyItemData.h"
#include "framework/ui/ZuNotifyItem.h"
#include "framework/ui/ZuTextRun.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ServiceInstance.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

#include <glm/glm.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace ZuSdk {

class ZuNotifyController : public Engine::Behaviour, public Engine::ServiceInstance<ZuNotifyController> {
public:
    using TypeNotify = ZuSdk::TypeNotify;

    // --- set on the scene object ---
    Engine::Ref<Engine::Canvas> canvas;         // the toast canvas; its own when unset
    Engine::Ref<Engine::GameObject> gNoti;      // template of one toast (kept inactive)
    Engine::Ref<Engine::RectTransform> content; // parent of the toast views
    Engine::Ref<Engine::RectTransform> rectMain;
    Engine::Ref<Engine::GameObject> goTextRun; // the marquee line, optional
    Engine::Ref<ZuTextRun> zuTextRun;
    // --- state ---
    std::vector<Engine::Ref<ZuNotifyItem>> notis;

    template <class B>
    static void Reflect(B& b) {
        b.Field("canvas", &ZuNotifyController::canvas)
            .Field("gNoti", &ZuNotifyController::gNoti)
            .Field("content", &ZuNotifyController::content)
            .Field("rectMain", &ZuNotifyController::rectMain)
            .Field("goTextRun", &ZuNotifyController::goTextRun)
            .Field("zuTextRun", &ZuNotifyController::zuTextRun)
            .Field("notis", &ZuNotifyController::notis);
    }

    // Instance(): the registered instance (a second one destroys its object when it wakes), or
    // the one found in the loaded scenes.

    // Shows or queues a toast; an empty `content` is ignored.
    void AddNotify(std::string_view content, TypeNotify type);
    void SetCamera(Engine::Camera* cam);
    // Size of rectMain, (0, 0) when unset.
    glm::vec2 GetRectSize() const;
    // The controller's own scaler takes the layer controller's match weight.
    void ReloadCanvasScale(float screenRatio, float screenScale);
    // Shows `msg` on the marquee line, if there is one.
    void ShowNotifyRun(const std::string& msg);
    void HideNotifyRun();

    // The views showing something (active), in creation order: what the player sees.
    std::vector<const ZuNotifyItem*> VisibleNotis() const;

    void Awake() override;
    void OnDestroy() override;

private:
    ZuNotifyItem* Notify();
    ZuNotifyItem* CreateNoti();
    bool notisCreated_ = false;
};

} // namespace ZuSdk
