#include "sdk/SceneManager.h"

#include "platform/engine/Scene.h"

namespace Kelvo {

void SceneManager::Awake() { INSTANCE = this; }

void SceneManager::OnDestroy() {
    if (INSTANCE.Get() == this) INSTANCE.Reset();
}

void SceneManager::ChangeScene(const std::string& scene) {
    isChangeScene = true;
    oldScene = currentScene;
    currentScene = scene;
    StartSequence(LoadScene(scene));
}

void SceneManager::BackScene() {
    if (oldScene == currentScene) oldScene = "Splash";
    ChangeScene(oldScene);
}

void SceneManager::ReloadScene() { StartSequence(LoadScene(currentScene)); }

Engine::Sequence SceneManager::LoadScene(std::string scene) {
    const auto load = Engine::SceneManager::LoadSceneAsync(scene);
    // Captures a plain pointer: GCC 12 may destroy a co_await temporary's captured shared_ptr twice.
    const Engine::SceneLoad* status = load.get();
    co_await Engine::WaitUntil{
        [status] { return !status || status->failed || (status->isDone && status->progress >= 1); }};
    isChangeScene = false;
}

} // namespace Kelvo
