#include "game/play/DeveloperUi.h"

#include "framework/app/ZuGameConfig.h"

namespace Dino {

bool DeveloperUi::HidesUi() {
    const ZuSdk::ZuGameConfig* config = ZuSdk::ZuGameConfig::Instance();
    return isHide && config && config->isDeveloper;
}

} // namespace Dino
