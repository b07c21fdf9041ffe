#pragma once
// The scene names and the background load shared by both scene managers (Kelvo's, on the
// last-instance base, and KelvoCommon's, on the singleton base). Each manager has the fields
// oldScene, currentScene (both "Splash" at first) and isChangeScene.
//
//   ChangeScene(s): isChangeScene = true, oldScene = currentScene, currentScene = s, load s.
//   BackScene():    oldScene becomes "Splash" when it equals currentScene, then ChangeScene(oldScene).
//   ReloadScene():  loads currentScene again; the names stay.
//
// isChangeScene clears once the load is done (progress 1) or has failed.

#include "platform/engine/Component.h"
#include "platform/engine/Sequence.h"

#include <string>

namespace KelvoCommon {

template <class M>
void ChangeSceneOf(M& manager, const std::string& scene);

// Loads `scene` in the background and clears `*isChangeScene` when it is done; the flag lives
// in the sequence's host, which outlives the sequence.
Engine::Sequence LoadSceneAndWait(std::string scene, bool* isChangeScene);

template <class M>
void ChangeSceneOf(M& manager, const std::string& scene) {
    manager.isChangeScene = true;
    manager.oldScene = manager.currentScene;
    manager.currentScene = scene;
    manager.StartSequence(LoadSceneAndWait(scene, &manager.isChangeScene));
}

template <class M>
void BackSceneOf(M& manager) {
    if (manager.oldScene == manager.currentScene) manager.oldScene = "Splash";
    const std::string target = manager.oldScene;
    ChangeSceneOf(manager, target);
}

template <class M>
void ReloadSceneOf(M& manager) {
    manager.StartSequence(LoadSceneAndWait(manager.currentScene, &manager.isChangeScene));
}

} // namespace KelvoCommon
