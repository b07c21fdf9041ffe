/*
 * Sends error texts to the first taker available: the installed handler, then the toast manager,
 * then the log.
 */
#include "game/screens/ScreenNotify.h"

#include "framework/ui/ZuNotifyController.h"
#include "platform/engine/Log.h"

#include <string>

namespace Dino {

namespace {

ScreenNotifyHandler& Handler() {
    static ScreenNotifyHandler handler;
    return handler;
}

} // namespace

void NotifyError(std::string_view text) {
    // An empty std::function tests false, so installing one makes texts flow to the toast manager
    // again.
    if (const ScreenNotifyHandler& handler = Handler()) {
        handler(text);
        return;
    }
    if (ZuSdk::ZuNotifyController* toasts = ZuSdk::ZuNotifyController::Instance())
        toasts->AddNotify(text, ZuSdk::TypeNotify::Error);
    else
        Engine::Log::Warning("toast (no toast manager): " + std::string(text));
}

void SetScreenNotifyHandler(ScreenNotifyHandler handler) { Handler() = std::move(handler); }

} // namespace Dino
