/*
 * Opens a message popup and turns its button clicks into a single bool for the caller. The short
 * OpenPopup forms lead to the full one, which gets the layer from ZuLayerController and fills it
 * through ShowPopup. StartLayer connects the buttons to handlers, which then work from the action,
 * lock and button visibility that the latest ShowPopup left behind.
 */
#include "framework/ui/LPopup.h"

#include "framework/ui/ZuUiSound.h"

#include "framework/services/ZuLanguage.h"
#include "framework/ui/ZuLayerController.h"
#include "platform/engine/Log.h"

namespace ZuSdk {
namespace {

constexpr const char* kLayerName = "LPopup";

// Like SetText below, this skips a reference that is not set, so a template may leave parts out.
void SetShown(const Engine::Ref<Engine::Button>& button, bool shown) {
    if (Engine::Button* b = button.Get()) b->gameObject()->SetActive(shown);
}

// Shown to the player: its own object and the button group active.
bool IsShown(const Engine::Ref<Engine::Button>& button) {
    const Engine::Button* b = button.Get();
    return b && b->gameObject()->activeInHierarchy();
}

void SetText(const Engine::Ref<Engine::Text>& label, const std::string& key) {
    if (Engine::Text* t = label.Get()) t->SetText(ZuLanguage::GetLanguageTranslation(key));
}

} // namespace

LPopup* LPopup::OpenPopup(const std::string& title, const std::string& text, bool isClose) {
    // Empty labels hide both action buttons, and the handlers test for the null action before
    // calling it.
    return OpenPopup(title, text, "", "", nullptr, isClose, false);
}

LPopup* LPopup::OpenPopup(const std::string& title, const std::string& text, Result action, bool isClose) {
    return OpenPopup(title, text, "OK", "", std::move(action), isClose, false);
}

LPopup* LPopup::OpenPopup(const std::string& title, const std::string& text, const std::string& strBtOk,
                          const std::string& strBtCancel, Result action, bool isClose, bool lockClose) {
    ZuLayerController* controller = ZuLayerController::Instance();
    if (!controller) return nullptr;
    // Only the untranslated text is compared. On a match the new title, labels, action and flags
    // are dropped, and the earlier caller's action stays in place.
    if (LPopup* shown = controller->GetLayer<LPopup>(); shown && shown->content == text) return shown;
    ZuLayer* layer = controller->ShowLayer(kLayerName);
    auto* popup = dynamic_cast<LPopup*>(layer);
    // True both when no layer came back and when it is of another type; only the second case
    // leaves something to close.
    if (!popup) {
        if (layer) {
            Engine::Log::Warning("The layer LPopup has no LPopup component; closing it");
            layer->Close();
        }
        return nullptr;
    }
    popup->ShowPopup(title, text, strBtOk, strBtCancel, std::move(action), isClose, lockClose);
    return popup;
}

void LPopup::ShowPopup(const std::string& title, const std::string& strInfo, const std::string& strBtOK,
                       const std::string& strBtClose, Result action, bool isClose, bool lock) {
    ResultAction = std::move(action);
    content = strInfo;
    lockClose = lock;
    SetText(txtInfo, strInfo);
    SetText(txtTitle, title);
    // Refilling a shown popup must not leave a button of the previous message behind.
    if (Engine::GameObject* g = gButtonGroup.Get()) g->SetActive(!strBtOK.empty() || !strBtClose.empty());
    SetShown(btOk, !strBtOK.empty());
    if (!strBtOK.empty()) SetText(txtBtOk, strBtOK);
    SetShown(btActionCancel, !strBtClose.empty());
    if (!strBtClose.empty()) SetText(txtBtCancel, strBtClose);
    SetShown(btCancel, isClose);
    // The background stays visible and merely stops taking clicks, unlike the cross, which is
    // hidden.
    if (Engine::Button* b = btCancel2.Get()) b->interactable = isClose;
}

void LPopup::StartLayer() {
    ZuLayer::StartLayer();
    // Listeners hold a Ref and test it at each click instead of keeping a bare pointer to the
    // popup.
    Engine::Ref<LPopup> self(this);
    const auto bind = [&self](const Engine::Ref<Engine::Button>& button, void (LPopup::*handler)()) {
        if (Engine::Button* b = button.Get())
            b->onClick.AddListener([self, handler] {
                if (LPopup* p = self.Get()) (p->*handler)();
            });
    };
    bind(btOk, &LPopup::BtOkClickListener);
    bind(btActionCancel, &LPopup::BtActionCancelClickListener);
    bind(btCancel, &LPopup::BtCancelClickListener);
    bind(btCancel2, &LPopup::BtCancelClickListener);
}

// Each handler copies ResultAction first: the action may open a popup, and that can be this
// very layer again (taken from the cache), whose ShowPopup replaces ResultAction.
void LPopup::BtOkClickListener() {
    const Result action = ResultAction;
    // Closing comes before the action, so a popup opened by the action is not closed by this
    // click. With lockClose, another press runs the action again.
    if (!lockClose) Close();
    if (action) action(true);
    PlayClick();
}

void LPopup::BtActionCancelClickListener() {
    const Result action = ResultAction;
    // lockClose is not consulted here; it affects the OK button alone.
    Close();
    if (action) action(false);
    PlayClick();
}

void LPopup::BtCancelClickListener() {
    const Result action = ResultAction;
    // Read before Close, since HideLayer hides this button and the answer would be lost. With
    // "UPDATE" and "LATE" the cross reports nothing; with "OK" alone it reports false.
    const bool reports = !IsShown(btActionCancel);
    Close();
    if (reports && action) action(false);
    PlayClick();
}

void LPopup::HideLayer() {
    ZuLayer::HideLayer();
    if (Engine::GameObject* g = gButtonGroup.Get()) g->SetActive(false);
    SetShown(btOk, false);
    SetShown(btActionCancel, false);
    SetShown(btCancel, false);
    if (Engine::Button* b = btCancel2.Get()) b->interactable = false;
}

void LPopup::PlayClick() { UiSound::Play("buttonclick_1"); }

} // namespace ZuSdk
