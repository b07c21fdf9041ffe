/*
 * Registers the audio components under the names templates use, after the platform audio and
 * framework UI types, and connects UI sounds to the audio controller.
 */
#include "framework/audio/FrameworkAudioTypes.h"

#include "framework/audio/ZuAudioController.h"
#include "framework/audio/ZuAudioItem.h"
#include "framework/audio/ZuAudioSub.h"
#include "framework/ui/FrameworkUiTypes.h"
#include "framework/ui/ZuUiSound.h"
#include "platform/audio/AudioTypes.h"
#include "platform/engine/TypeRegistry.h"

namespace ZuSdk {

void RegisterFrameworkAudioTypes() {
    Engine::RegisterAudioTypes();
    RegisterFrameworkUiTypes();
    Engine::TypeRegistry::Register<ZuAudioController>("ZuAudioController");
    Engine::TypeRegistry::Register<ZuAudioItem>("ZuAudioItem");
    Engine::TypeRegistry::Register<ZuAudioSub>("ZuAudioSub");
    // The controller is looked up for each sound, so this can be installed before one exists;
    // until then sounds are dropped.
    UiSound::SetPlayer([](const std::string& name) {
        if (ZuAudioController* audio = ZuAudioController::Instance()) audio->PlaySound(name);
    });
}

} // namespace ZuSdk
