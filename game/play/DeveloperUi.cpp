#include "game/play/DeveloperUi.h"

#include "framework/app/ZuGameConfig.h"

namespace Dino {

bool DeveloperUi::HidesUi() {
    // The gold counter asks every frame: the switch first, the config only when it is on.
    if (!isHide) return false;
    const ZuSdk::ZuGameConfig* config = ZuSdk::ZuGameConfig::Instance();
    return config && config->isDeveloper;
}

} // namespace Dino
