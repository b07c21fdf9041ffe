#pragma once
// SplashScene: the first scene's component. At creation it raises the splash flag (so the
// SDK's RuntimeInit, which runs right after this scene has loaded, starts the SDK) and shows
// the build type's logo on its background colour; `timeLoading` seconds after its first frame
// it asks the scene manager for `nextScene`, once.
//
// Logos and colours are picked by buildType - 1; a build type outside CASUAL..PUBLISH, or an
// array too short for it, leaves the image as authored (logged). Main thread only.

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/RuntimeLocal.h"
#include "platform/render/Color.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"
#include "sdk/BuildType.h"

#include <string>
#include <vector>

namespace Kelvo {

class SplashScene : public Engine::Behaviour {
public:
    static inline Engine::RuntimeLocal<bool> isInitialized{false};

    float timeLoading = 3;
    std::string nextScene = "Game";
    BuildType buildType = BuildType::CASUAL;
    Engine::Ref<Engine::Image> imgLogo;
    std::vector<Engine::SpriteRef> spriteLogos;
    Engine::Ref<Engine::Image> imgBackground;
    std::vector<Engine::Color> colorBackgrounds;
    bool _loadingComplete = false;
    bool _initComplete = false;

    template <class B>
    static void Reflect(B& b) {
        b.Field("timeLoading", &SplashScene::timeLoading)
            .Field("nextScene", &SplashScene::nextScene)
            .Field("buildType", &SplashScene::buildType)
            .Field("imgLogo", &SplashScene::imgLogo)
            .Field("spriteLogos", &SplashScene::spriteLogos)
            .Field("imgBackground", &SplashScene::imgBackground)
            .Field("colorBackgrounds", &SplashScene::colorBackgrounds)
            .Field("_loadingComplete", &SplashScene::_loadingComplete)
            .Field("_initComplete", &SplashScene::_initComplete);
    }

    void GameInit() { _initComplete = true; }
    // Logo and background for buildType (see the header comment).
    void ApplyBuildType();

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    Engine::Sequence WaitLoading();
};

} // namespace Kelvo
