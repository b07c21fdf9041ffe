/*
 * Routes each toast message to a view and keeps the one registered manager. AddNotify asks Notify
 * for a view, which reuses one from notis or has CreateNoti clone another; the view itself then
 * shows or queues the text. The registration lives in a file-wide handle that Awake sets,
 * OnDestroy clears and Instance refills by searching the scene. The marquee line and the canvas
 * setup work independently of the toast views.
 */
#include "framework/ui/ZuNotifyController.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Instantiate.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/ui/CanvasScaler.h"

namespace ZuSdk {
namespace {

Engine::Ref<ZuNotifyController> g_notifyController;

} // namespace

// An instance already marked for destruction counts as gone and triggers a new search, so the
// result is null when the scene has none.
ZuNotifyController* ZuNotifyController::Instance() {
    // Through the id and a checked cast: a handle kept from an earlier runtime must not be
    // taken for whatever object now lives in its slot.
    if (auto* c = dynamic_cast<ZuNotifyController*>(Engine::Object::Resolve(g_notifyController.Id())))
        if (!c->IsDestroyPending()) return c;
    g_notifyController = Engine::FindObjectOfType<ZuNotifyController>();
    return g_notifyController.Get();
}

void ZuNotifyController::Awake() {
    ZuNotifyController* registered =
        dynamic_cast<ZuNotifyController*>(Engine::Object::Resolve(g_notifyController.Id()));
    // Instance() may have registered this very object by search before its Awake ran; without the
    // comparison with this, it would destroy itself.
    if (registered && registered != this && !registered->IsDestroyPending()) {
        Engine::Destroy(gameObject());
        return;
    }
    g_notifyController = this;
    if (!canvas) canvas = GetComponent<Engine::Canvas>();
    // Climbs to the topmost ancestor, so the parents are kept across scene loads together with
    // this object.
    Engine::GameObject* root = gameObject();
    while (root->parentObject()) root = root->parentObject();
    Engine::DontDestroyOnLoad(root);
}

void ZuNotifyController::OnDestroy() {
    // A duplicate destroyed by Awake also ends up here and must not clear the surviving instance's
    // registration.
    if (Engine::Object::Resolve(g_notifyController.Id()) == this) g_notifyController.Reset();
}

void ZuNotifyController::AddNotify(std::string_view text, TypeNotify type) {
    if (text.empty()) return;
    if (ZuNotifyItem* view = Notify()) view->Show(NotifyItemData{type, std::string(text)});
}

ZuNotifyItem* ZuNotifyController::Notify() {
    // notis is a reflected field and may arrive filled from scene data; the first call drops those
    // entries, so only views prepared by CreateNoti are used.
    if (!notisCreated_) {
        notisCreated_ = true;
        notis.clear();
        return CreateNoti();
    }
    // A view still accepting messages wins over an idle one, which keeps messages in a single
    // queue. A leaving view is active but not isActive, so it fails both searches; if it is the
    // only view, a second one is cloned.
    for (const auto& ref : notis)
        if (ZuNotifyItem* n = ref.Get(); n && n->gameObject()->activeSelf() && n->isActive) return n;
    for (const auto& ref : notis)
        if (ZuNotifyItem* n = ref.Get(); n && !n->gameObject()->activeSelf()) return n;
    return CreateNoti();
}

ZuNotifyItem* ZuNotifyController::CreateNoti() {
    const Engine::GameObject* proto = gNoti.Get();
    Engine::Transform* parent = content ? static_cast<Engine::Transform*>(content.Get()) : transform();
    Engine::GameObject* go = proto ? Engine::Instantiate(*proto, parent) : nullptr;
    ZuNotifyItem* item = go ? go->GetComponent<ZuNotifyItem>() : nullptr;
    if (!item) {
        Engine::Log::Warning("The toast template has no ZuNotifyItem; the message is not shown");
        if (go) Engine::Destroy(go);
        return nullptr;
    }
    go->transform()->SetLocalScale(glm::vec3(1));
    // Inactive is the idle state that ZuNotifyItem::Show tests. A clone left active would only
    // queue its first message and never start displaying it.
    go->SetActive(false);
    item->Init();
    notis.push_back(item);
    return item;
}

void ZuNotifyController::SetCamera(Engine::Camera* cam) {
    // Repeats the lookup from Awake, so a camera can also be handed over before Awake has run.
    if (!canvas) canvas = GetComponent<Engine::Canvas>();
    if (Engine::Canvas* c = canvas.Get()) {
        c->renderMode = Engine::RenderMode::ScreenSpaceCamera;
        c->worldCamera = cam;
    }
}

glm::vec2 ZuNotifyController::GetRectSize() const {
    const Engine::RectTransform* rt = rectMain.Get();
    return rt ? rt->rect().size() : glm::vec2(0);
}

void ZuNotifyController::ReloadCanvasScale(float /*screenRatio*/, float screenScale) {
    if (Engine::CanvasScaler* scaler = GetComponent<Engine::CanvasScaler>()) scaler->matchWidthOrHeight = screenScale;
}

void ZuNotifyController::ShowNotifyRun(const std::string& msg) {
    Engine::GameObject* line = goTextRun.Get();
    if (!line) return;
    line->SetActive(true);
    if (ZuTextRun* run = zuTextRun.Get()) run->Init(msg);
}

void ZuNotifyController::HideNotifyRun() {
    Engine::GameObject* line = goTextRun.Get();
    if (!line) return;
    if (ZuTextRun* run = zuTextRun.Get()) run->StopMove(false);
    line->SetActive(false);
}

std::vector<const ZuNotifyItem*> ZuNotifyController::VisibleNotis() const {
    std::vector<const ZuNotifyItem*> out;
    // Tests the whole hierarchy, so an active view under a hidden parent is left out.
    for (const auto& ref : notis)
        if (const ZuNotifyItem* n = ref.Get(); n && n->gameObject()->activeInHierarchy()) out.push_back(n);
    return out;
}

} // namespace ZuSdk
