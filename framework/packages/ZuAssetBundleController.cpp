/*
 * Fetches listed packages and hands them to a callback. Init stores the list, and Load either
 * reuses a package kept in `asset` or starts Download, which tries two addresses and passes a good
 * result to Succeed. A failure delivers nullptr. The work runs in sequences spread over frames, so
 * a stopped sequence never calls its callback.
 */
#include "framework/packages/ZuAssetBundleController.h"

#include "framework/app/ZuGameConfig.h"
#include "framework/packages/ZuPackageCache.h"
#include "framework/packages/ZuPackageRequest.h"
#include "framework/services/ZuDebug.h"
#include "framework/ui/LPopup.h"
#include "framework/ui/ZuNotifyController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Settings.h"
#include "platform/engine/Transform.h"

namespace ZuSdk {
namespace {

void ShowProgress(const Engine::Ref<ZuProgressBar>& bar, bool show, float percent) {
    if (!show) return;
    if (ZuProgressBar* b = bar.Get()) b->SetProgress(percent);
}

void StartProgress(const Engine::Ref<ZuProgressBar>& bar, bool show) {
    if (!show) return;
    if (ZuProgressBar* b = bar.Get()) {
        b->gameObject()->SetActive(true);
        b->SetProgress(0);
    }
}

} // namespace

void ZuAssetBundleController::Awake() {
    // The root is kept rather than this object, which may sit deeper in a hierarchy.
    if (RegisterInstance()) Engine::DontDestroyOnLoad(transform()->root()->gameObject());
}

void ZuAssetBundleController::OnDestroy() { UnregisterInstance(); }

void ZuAssetBundleController::Init(const std::string& json) {
    std::string error;
    // A list that fails to parse also discards the one held before.
    assetConfig = ZuAssetBundleConfig::Parse(json, &error);
    if (!assetConfig) Engine::Log::Warning("package list: " + error + "; no package is listed");
}

void ZuAssetBundleController::Load(const ZuAssetBundleItem* item, ZuProgressBar* progressBar, Deliver deliver,
                                   bool isCache) {
    // The name becomes part of a URL and a settings key, so it is checked before either use. A
    // null item is what GetAssetByName answers for an unknown package.
    if (!item || !IsPlainPackageName(item->name)) {
        if (item) Engine::Log::Warning("package list: the name '" + item->name + "' is no plain name; not listed");
        if (ZuNotifyController* toasts = ZuNotifyController::Instance())
            toasts->AddNotify(kMissingToast, TypeNotify::Error);
        deliver(nullptr);
        return;
    }
    // An entry whose package was unloaded in the meantime does not count, and the package is
    // downloaded again.
    if (auto it = asset.find(item->name); it != asset.end() && it->second && !it->second->unloaded()) {
        StartSequence(LoadFromPackage(it->second, std::move(deliver)));
        return;
    }
    // Download takes the item and link by value because it runs on over many frames, during which
    // Init may replace the list they come from.
    StartSequence(Download(*item, assetConfig ? assetConfig->link : std::string(),
                           Engine::Ref<ZuProgressBar>(progressBar), std::move(deliver), isCache));
}

Engine::Sequence ZuAssetBundleController::LoadFromPackage(std::shared_ptr<ZuAssetPackage> package, Deliver deliver) {
    // Waits a frame so that the callback runs after Load has returned, as it does after a
    // download. The shared pointer keeps the package object alive meanwhile.
    co_await Engine::NextFrame{};
    deliver(package.get());
}

Engine::Sequence ZuAssetBundleController::Download(ZuAssetBundleItem item, std::string link,
                                                   Engine::Ref<ZuProgressBar> bar, Deliver deliver, bool isCache) {
    const int version = item.GetVersion();
    const std::string platform = ZuGameConfig::PlatformDownloadAsset();
    const std::string app = ZuGameConfig::VersionGame();
    std::string url = link + "/" + app + "/" + platform + "/" + item.name;
    // The popup shows this form, with the server's base URL replaced by a star.
    std::string display = "*/" + app + "/" + platform + "/" + item.name;
    ZuDebug::Log("DOWNLOAD ASSET: " + url);
    // The bar appears only when the recorded version differs: with 3 recorded, a listed 3 stays
    // quiet and a listed 4 shows it. The -1 stands in for a package not recorded yet.
    const bool showProgress = Engine::Settings::GetInt(item.name, -1) != version;
    StartProgress(bar, showProgress);
    while (!ZuPackageCache::Default().Ready()) co_await Engine::NextFrame{};

    // The first attempt looks in the folder of this game version, the second in the "common"
    // folder. Only the second one's failure reaches the player and the callback.
    for (int attempt = 1; attempt <= 2; ++attempt) {
        if (attempt == 2) {
            url = link + "/common/" + platform + "/" + item.name;
            display = "*/common/" + platform + "/" + item.name;
            ZuDebug::Log("RE DOWNLOAD ASSET: " + url);
            StartProgress(bar, showProgress);
        }
        std::string error;
        std::shared_ptr<ZuAssetPackage> package;
        {
            // Released at the end of the attempt; destroyed with the sequence it cancels the transfer.
            auto request = std::make_unique<ZuPackageRequest>(url, version, item.name);
            while (!request->isDone()) {
                ShowProgress(bar, showProgress, request->downloadProgress() * 100);
                co_await Engine::NextFrame{};
            }
            ShowProgress(bar, showProgress, 100);
            // Taken out here because the request is destroyed at the end of this block.
            error = request->error();
            package = request->package();
        }
        if (!error.empty()) {
            ZuDebug::Log("Error while Downloading Data: " + error);
            if (attempt == 1) continue;
            LPopup::OpenPopup(
                "ERROR", "T\u1EA3i Asset b\u1ECB l\u1ED7i xin th\u1EED l\u1EA1i sau!\n" + display + "\n" + error, true);
            deliver(nullptr);
            co_return;
        }
        // A transfer can end without an error and still yield no package, which is handled like a
        // failed attempt.
        if (!package) {
            ZuDebug::Log("Asset \u0111\u01B0\u1EE3c t\u1EA3i NULL");
            if (attempt == 1) continue;
            LPopup::OpenPopup(
                "ERROR",
                "Asset \u0111\u01B0\u1EE3c t\u1EA3i kh\u00F4ng \u0111\u00FAng! Xin vui l\u00F2ng th\u1EED l\u1EA1i!",
                true);
            deliver(nullptr);
            co_return;
        }
        co_await Succeed(std::move(item), std::move(package), std::move(deliver), isCache);
        co_return;
    }
}

Engine::Sequence ZuAssetBundleController::Succeed(ZuAssetBundleItem item, std::shared_ptr<ZuAssetPackage> package,
                                                  Deliver deliver, bool isCache) {
    ZuDebug::Log("Download Asset Success");
    if (isCache) asset[item.name] = package;
    // Recorded only after success, so a failed download shows its progress again next time.
    Engine::Settings::SetInt(item.name, item.GetVersion());
    co_await Engine::NextFrame{}; // the asset load is asynchronous
    deliver(package.get());
    // An uncached package is unloaded right after the callback, so the receiver must take what it
    // needs from it during the call.
    if (!isCache) package->Unload(false);
}

void ZuAssetBundleController::ClearAssetBundle() {
    assetMainGame = nullptr;
    // Stopped before the map is emptied, or a running download could put its package back
    // afterwards. Callbacks still waiting are dropped.
    StopAllSequences();
    for (auto& [name, package] : asset)
        if (package) package->Unload(true);
    asset.clear();
}

void ZuAssetBundleController::ClearAssetBundleMainGame() {
    if (!assetMainGame) return;
    assetMainGame->Unload(false);
    assetMainGame = nullptr;
}

void ZuAssetBundleController::ClearAssetBundleByKey(const std::string& key) {
    // This stops every sequence, not just the one for `key`, so other downloads under way end
    // without a callback too.
    StopAllSequences();
    auto it = asset.find(key);
    if (it == asset.end()) return;
    if (it->second) it->second->Unload(true);
    asset.erase(it);
}

// Unlike ClearAssetBundleByKey this leaves sequences running, and the caller chooses the unload
// mode.
void ZuAssetBundleController::UnloadAsset(const std::string& assetName, bool isUnloadLoaded) {
    auto it = asset.find(assetName);
    if (it == asset.end()) return;
    if (it->second) it->second->Unload(isUnloadLoaded);
    asset.erase(it);
}

} // namespace ZuSdk
