#include "game/screens/ScreenNotify.h"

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
    if (const ScreenNotifyHandler& handler = Handler()) {
        handler(text);
        return;
    }
    Engine::Log::Warning("toast (no toast manager yet): " + std::string(text));
}

void SetScreenNotifyHandler(ScreenNotifyHandler handler) { Handler() = std::move(handler); }

} // namespace Dino
