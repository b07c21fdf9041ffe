/*
 * Forwards its scene operations to the shared templates, which update the names and flag held on
 * this object.
 */
#include "sdk/common/SceneManager.h"

namespace KelvoCommon {

void SceneManager::Awake() { Engine::DontDestroyOnLoad(gameObject()); }
void SceneManager::ChangeScene(const std::string& scene) { ChangeSceneOf(*this, scene); }
void SceneManager::BackScene() { BackSceneOf(*this); }
void SceneManager::ReloadScene() { ReloadSceneOf(*this); }

} // namespace KelvoCommon
