#pragma once
// KelvoCommon::SceneManager: the common namespace's scene manager, one per run on the
// singleton base; its object survives scene loads. The same names and operations as
// Kelvo::SceneManager (see SceneLoading.h). The game uses Kelvo's.

#include "sdk/common/SceneLoading.h"
#include "sdk/common/Singleton.h"

namespace KelvoCommon {

class SceneManager : public Singleton<SceneManager> {
public:
    std::string oldScene = "Splash";
    std::string currentScene = "Splash";
    bool isChangeScene = false;

    template <class B>
    static void Reflect(B& b) {
        b.Field("oldScene", &SceneManager::oldScene)
            .Field("currentScene", &SceneManager::currentScene)
            .Field("isChangeScene", &SceneManager::isChangeScene);
    }

    void ChangeScene(const std::string& scene);
    void BackScene();
    void ReloadScene();

    void Awake() override;
};

} // namespace KelvoCommon
