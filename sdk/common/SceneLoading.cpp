#include "sdk/common/SceneLoading.h"

#include "platform/engine/Scene.h"

namespace KelvoCommon {

Engine::Sequence LoadSceneAndWait(std::string scene, bool* isChangeScene) {
    const auto load = Engine::SceneManager::LoadSceneAsync(scene);
    // A plain pointer: GCC 12 may destroy a co_await temporary's captured shared_ptr twice.
    const Engine::SceneLoad* status = load.get();
    co_await Engine::WaitUntil{
        [status] { return !status || status->failed || (status->isDone && status->progress >= 1); }};
    *isChangeScene = false;
}

} // namespace KelvoCommon
