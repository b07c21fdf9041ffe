/*
 * Forwards scene changes to the shared KelvoCommon routines, passing itself so they can work on
 * its names and flag.
 */
#include "sdk/SceneManager.h"

#include "sdk/common/SceneLoading.h"

namespace Kelvo {

void SceneManager::ChangeScene(const std::string& scene) { KelvoCommon::ChangeSceneOf(*this, scene); }
void SceneManager::BackScene() { KelvoCommon::BackSceneOf(*this); }
void SceneManager::ReloadScene() { KelvoCommon::ReloadSceneOf(*this); }

} // namespace Kelvo
