#pragma once
// Kelvo::SceneManager: loads scenes by name in the background and remembers the current and
// the previous one for a "back" step (KelvoCommon/SceneLoading.h has the rules). A component of
// the splash scene on the last-instance base: INSTANCE() is the one that woke last; it is left
// behind (and its load sequence ends) when the next scene replaces the splash.
//
//   SceneManager::INSTANCE()->ChangeScene("Game");   // oldScene "Splash", currentScene "Game"
//
// A name that does not exist is the engine's to report; the names stay as requested.
// Main thread only.

#include "sdk/common/BaseInstance.h"

#include <string>

namespace Kelvo {

class SceneManager : public KelvoCommon::BaseInstance<SceneManager> {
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
    // Back to oldScene ("Splash" when both names are equal).
    void BackScene();
    void ReloadScene();
};

} // namespace Kelvo
