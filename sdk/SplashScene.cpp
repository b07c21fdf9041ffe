/*
 * Runs the splash scene from creation to the scene change. Awake raises the flag and sets the
 * images, Start launches the timer and marks initialisation done, and Update waits for both
 * completion flags before asking for the next scene.
 */
#include "sdk/SplashScene.h"

#include "platform/engine/Log.h"
#include "sdk/SceneManager.h"
#include "sdk/SplashFlag.h"

namespace Kelvo {

void SplashScene::Awake() {
    isInitialized = true;
    SplashFlag::Raise();
    ApplyBuildType();
}

void SplashScene::ApplyBuildType() {
    const int type = static_cast<int>(buildType);
    if (type < static_cast<int>(BuildType::CASUAL) || type > static_cast<int>(BuildType::PUBLISH)) return;
    // The range check comes first so that a value below the range cannot wrap to a huge index.
    // Type 2 gives index 1, so it needs at least two entries in each array.
    const size_t index = static_cast<size_t>(type - 1);
    if (index < spriteLogos.size()) {
        if (Engine::Image* logo = imgLogo.Get()) logo->sprite = spriteLogos[index];
    } else {
        Engine::Log::Warning("SplashScene: no logo for build type " + std::to_string(type) + "; the logo stays");
    }
    if (index < colorBackgrounds.size()) {
        if (Engine::Image* background = imgBackground.Get()) background->color = colorBackgrounds[index];
    } else {
        Engine::Log::Warning("SplashScene: no background colour for build type " + std::to_string(type) +
                             "; the background stays");
    }
}

void SplashScene::Start() {
    StartSequence(WaitLoading());
    GameInit();
}

Engine::Sequence SplashScene::WaitLoading() {
    co_await Engine::WaitSeconds{timeLoading};
    _loadingComplete = true;
}

void SplashScene::Update() {
    if (!_loadingComplete || !_initComplete) return;
    // Clearing both flags keeps later frames from requesting the scene again.
    _loadingComplete = false;
    _initComplete = false;
    if (SceneManager* manager = SceneManager::INSTANCE()) manager->ChangeScene(nextScene);
}

} // namespace Kelvo
