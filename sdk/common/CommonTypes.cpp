#include "sdk/common/CommonTypes.h"

#include "platform/engine/TypeRegistry.h"
#include "sdk/common/TextCountDown.h"

namespace KelvoCommon {

void RegisterCommonTypes() { Engine::TypeRegistry::Register<TextCountDown>("TextCountDown"); }

} // namespace KelvoCommon
