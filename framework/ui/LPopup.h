#pragma once
// LPopup: the framework's message popup, a layer ("UI/Layers/LPopup") with a title, a text and
// up to two action buttons, opened by name through the layer controller:
//
//   LPopup::OpenPopup("ERROR", "50_PopupContents/SYS_UNSTABLE_CONNECTION", true);  // no buttons
//   LPopup::OpenPopup("NOTIFICATION", text, [](bool ok) { … }, true);               // "OK"
//   LPopup::OpenPopup("NOTICE", text, "UPDATE", "LATE", onResult, false, false);     // full form
//
// Titles, texts and labels are translated (ZuLanguage). Asking for the text that the shown
// popup already holds returns that popup; a different text opens a second popup above it.
// OK closes the popup (unless lockClose: a forced prompt stays) and reports true; the second
// action button closes and reports false; the close cross and the background (only when
// isClose) close and report false only when there is no second action button. Every button
// plays the click sound. Without a layer controller OpenPopup returns nullptr.

#include "framework/ui/ZuLayer.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

#include <functional>
#include <string>

namespace ZuSdk {

class LPopup : public ZuLayer {
public:
    using Result = std::function<void(bool)>;

    // --- set on the template ---
    Engine::Ref<Engine::Text> txtTitle;
    Engine::Ref<Engine::Text> txtBtOk;
    Engine::Ref<Engine::Text> txtBtCancel;
    Engine::Ref<Engine::Text> txtInfo;
    Engine::Ref<Engine::Button> btOk;
    Engine::Ref<Engine::Button> btActionCancel;
    Engine::Ref<Engine::Button> btCancel;  // the close cross
    Engine::Ref<Engine::Button> btCancel2; // the background
    Engine::Ref<Engine::GameObject> gButtonGroup;
    // --- state ---
    std::string content; // the text last shown (untranslated)
    Result ResultAction;
    bool lockClose = false;

    template <class B>
    static void Reflect(B& b) {
        b.template Inherit<ZuLayer>();
        b.Field("txtTitle", &LPopup::txtTitle)
            .Field("txtBtOk", &LPopup::txtBtOk)
            .Field("txtBtCancel", &LPopup::txtBtCancel)
            .Field("txtInfo", &LPopup::txtInfo)
            .Field("btOk", &LPopup::btOk)
            .Field("btActionCancel", &LPopup::btActionCancel)
            .Field("btCancel", &LPopup::btCancel)
            .Field("btCancel2", &LPopup::btCancel2)
            .Field("gButtonGroup", &LPopup::gButtonGroup)
            .Field("content", &LPopup::content)
            .Field("lockClose", &LPopup::lockClose);
    }

    // A message without action buttons.
    static LPopup* OpenPopup(const std::string& title, const std::string& content, bool isClose);
    // A message with one "OK" button.
    static LPopup* OpenPopup(const std::string& title, const std::string& content, Result action, bool isClose);
    static LPopup* OpenPopup(const std::string& title, const std::string& content, const std::string& strBtOk,
                             const std::string& strBtCancel, Result action, bool isClose, bool lockClose);

    // Fills the popup; an empty button text leaves that button hidden, two leave the group hidden.
    void ShowPopup(const std::string& title, const std::string& strInfo, const std::string& strBtOK,
                   const std::string& strBtClose, Result action, bool isClose, bool lockClose);

    void BtOkClickListener();
    void BtCancelClickListener();
    void BtActionCancelClickListener();

    void StartLayer() override;
    // Buttons hidden and the background not closing, so the next opening starts clean.
    void HideLayer() override;

private:
    void PlayClick();
};

} // namespace ZuSdk
