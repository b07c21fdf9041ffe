#pragma once
// ZuAssetBundleController: fetches content packages named by a package list, keeps them by
// version in the package cache, and hands out single assets from them.
//
//   controller->Init(listJson);
//   controller->LoadAsset<Engine::Sprite>("demo_pack", "DemoCard", progressBar,
//       [](const std::string& name, std::shared_ptr<const Engine::Sprite> card) { … }, /*isCache=*/true);
//
// A load ends in exactly one callback, null on any failure, after a toast (package not listed)
// or a popup (both the app version's folder and "/common/" failed). A listed package is fetched
// from link/<app version>/android/<name>, then once more from link/common/android/<name>; the
// progress bar, if given, runs 0 to 100 unless the stored version equals the listed one (the
// cache should answer then). The version is stored under the package's name after success only.
// With isCache the package stays loaded (`asset`) and serves later loads from memory.
//
// Outside input is not trusted: a package name that is no plain name (ZuPackageFormat.h) counts
// as not listed, so it never becomes part of a path or settings key; a download that is not a
// well-formed package is "no package"; entries are data, never run.
//
// Hazards: ClearAssetBundle and ClearAssetBundleByKey stop every running load of the
// controller, whose callbacks then never run; so do deactivating and destroying it. A callback
// may start or clear loads. Main thread only.

#include "framework/packages/ZuAssetBundleConfig.h"
#include "framework/packages/ZuAssetPackage.h"
#include "framework/ui/ZuProgressBar.h"
#include "platform/engine/Component.h"
#include "platform/engine/Log.h"
#include "platform/engine/Sequence.h"
#include "platform/engine/ServiceInstance.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace ZuSdk {

class ZuAssetBundleController : public Engine::Behaviour, public Engine::ServiceInstance<ZuAssetBundleController> {
public:
    static inline const std::string kMissingToast = "50_PopupContents/SYS_ASSET_MISSING";

    // Kept packages by name.
    std::map<std::string, std::shared_ptr<ZuAssetPackage>> asset;
    // A package slot that only the clear operations touch.
    std::shared_ptr<ZuAssetPackage> assetMainGame;
    // Set by Init; nullopt until then, or when the list did not parse (nothing is listed).
    std::optional<ZuAssetBundleConfig> assetConfig;

    template <class B>
    static void Reflect(B&) {}

    void Init(const std::string& json);

    template <class T>
    using Callback = std::function<void(const std::string& mainAssetName, std::shared_ptr<const T> asset)>;

    template <class T>
    void LoadAsset(const std::string& assetName, const std::string& mainAssetName, ZuProgressBar* progressBar,
                   Callback<T> callback, bool isCache) {
        Engine::Log::Info("assetName: " + assetName);
        Engine::Log::Info("mainAssetName: " + mainAssetName);
        LoadAsset<T>(assetConfig ? assetConfig->GetAssetByName(assetName) : nullptr, mainAssetName, progressBar,
                     std::move(callback), isCache);
    }

    template <class T>
    void LoadAsset(const ZuAssetBundleItem* assetItem, const std::string& mainAssetName, ZuProgressBar* progressBar,
                   Callback<T> callback, bool isCache) {
        Deliver deliver = [mainAssetName, callback = std::move(callback)](ZuAssetPackage* package) {
            std::shared_ptr<const T> found = package ? package->LoadAsset<T>(mainAssetName) : nullptr;
            if (callback) callback(mainAssetName, std::move(found));
        };
        Load(assetItem, progressBar, std::move(deliver), isCache);
    }

    void ClearAssetBundle();
    void ClearAssetBundleMainGame();
    void ClearAssetBundleByKey(const std::string& key);
    void UnloadAsset(const std::string& assetName, bool isUnloadLoaded);

    void Awake() override;
    void OnDestroy() override;

private:
    // Loads the wanted asset from the package (null: the load failed) and calls back.
    using Deliver = std::function<void(ZuAssetPackage* package)>;

    void Load(const ZuAssetBundleItem* item, ZuProgressBar* progressBar, Deliver deliver, bool isCache);
    Engine::Sequence LoadFromPackage(std::shared_ptr<ZuAssetPackage> package, Deliver deliver);
    Engine::Sequence Download(ZuAssetBundleItem item, std::string link, Engine::Ref<ZuProgressBar> bar, Deliver deliver,
                              bool isCache);
    Engine::Sequence Succeed(ZuAssetBundleItem item, std::shared_ptr<ZuAssetPackage> package, Deliver deliver,
                             bool isCache);
};

} // namespace ZuSdk
