#pragma once
// Kelvo::SceneManager: loads scenes by name in the background and remembers the current and
// the previous one for a "back" step. A component of the splash scene, registered in INSTANCE
// at creation; it is left behind (and its load sequence ends) when the next scene replaces
// the splash.
//
//   SceneManager::INSTANCE->ChangeScene("Game");   // oldScene "Splash", currentScene "Game"
//
// isChangeScene stays set from a request until that load is done (progress 1). A name that
// does not exist is the engine's to report; the names stay as requested. Main thread only.

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Sequence.h"

#include <string>

namespace Kelvo {

class SceneManager : public Engine::Behaviour {
public:
    static inline Engine::Ref<SceneManager> INSTANCE;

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
    // Back to oldScene ("Splash" when both names are equal).
    void BackScene();
    void ReloadScene();

    void Awake() override;
    void OnDestroy() override;

private:
    Engine::Sequence LoadScene(std::string scene);
};

} // namespace Kelvo
