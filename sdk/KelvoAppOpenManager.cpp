/*
 * Both triggers, a resume and a finished ad load, end in KelvoAdsSdk::ShowAppOpen with no
 * completion callback, so nothing here waits for the ad to close.
 */
#include "sdk/KelvoAppOpenManager.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "sdk/KelvoAdsSdk.h"
#include "sdk/RemoteConfig.h"

namespace Kelvo {

void KelvoAppOpenManager::Awake() {
    RegisterInstance(Engine::SecondInstance::Replace);
    Engine::DontDestroyOnLoad(gameObject());
}

void KelvoAppOpenManager::OnApplicationPause(bool paused) {
    if (!paused) KelvoAdsSdk::ShowAppOpen(nullptr);
}

void KelvoAppOpenManager::CheckShowAppOpenFirst() {
    Engine::Log::Debug("CheckShowAppOpenFirst");
    if (!needShowAppOpenFirst) return;
    // Cleared before the config test, so the first loaded ad uses up the chance even when
    // showAppOpenFirst is off.
    needShowAppOpenFirst = false;
    if (RemoteConfig::CONFIG.adsConfig.showAppOpenFirst) KelvoAdsSdk::ShowAppOpen(nullptr);
}

} // namespace Kelvo
