#pragma once
// SceneStart: the start scene's loading screen. It waits for the save record and the framework
// configuration, hands the ads flags to the SDK's ads facade, fills the progress bar (1 s on a
// first launch or with ads removed, else 2 s) and loads `sceneName` in the background.
//
//   end of frame → DatabaseController::_user → ZuGameConfig::instance and isInitialized →
//   KelvoAdsSdk::_isRemoveAds (and SetDevelop in developer mode) → fill → load sceneName
//
// The fill runs on scaled time; `fillSeconds` holds the duration chosen. Main thread only.

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/RuntimeLocal.h"
#include "platform/engine/Sequence.h"
#include "platform/ui/Image.h"

#include <string>
#include <string_view>

namespace Dino {

class SceneStart : public Engine::Behaviour {
public:
    static constexpr float kFillFirstSeconds = 1;
    static constexpr float kFillSeconds = 2;
    static inline Engine::RuntimeLocal<bool> appOpenAllowShowButFail{false};

    Engine::Ref<Engine::Image> imgProgress;
    std::string sceneName = "GamePlay";
    std::string sceneTest = "GamePlay";
    float fillSeconds = 0; // 0 until the fill starts
    bool loadRequested = false;

    template <class B>
    static void Reflect(B& b) {
        b.Field("imgProgress", &SceneStart::imgProgress)
            .Field("sceneName", &SceneStart::sceneName)
            .Field("sceneTest", &SceneStart::sceneTest)
            .Field("fillSeconds", &SceneStart::fillSeconds)
            .Field("loadRequested", &SceneStart::loadRequested);
    }

    // True when a scene of the build (assets/Scenes) has the file name `name`, ignoring case.
    static bool DoesSceneExist(std::string_view name);
    // Remote values arrive through the SDK; nothing to do here.
    void LoadRemoteConfig() {}
    // The tutorial keys back to their start values; the save record is not touched.
    static void ResetDataAll();

    void Start() override;

private:
    Engine::Sequence StartUp();
    void SetFill(float amount);
    // The rating component's feedback and store addresses come from the build's SDK settings.
    void HandRatingAddresses();
};

} // namespace Dino
