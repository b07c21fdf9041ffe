/*
 * Loads a sprite from a content package in two steps and reports how it was got. A button calls
 * LoadCard, which fetches the package list over HTTP, hands it to the asset bundle controller and
 * then asks that for the card; ShowCard ends the path with the picture or a message. Both steps
 * answer through callbacks that hold the layer by Ref and stop if it is gone. keptVersion_ carries
 * over from one press to the next.
 */
#include "apps/dino/demo/LDemoServices.h"

#include "apps/dino/demo/DemoServer.h"
#include "apps/dino/demo/DemoUi.h"
#include "framework/packages/ZuAssetBundleController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Settings.h"
#include "platform/net/Http.h"

namespace Dino {
namespace {

constexpr float kListTimeoutSeconds = 10;

} // namespace

void LDemoServices::StartLayer() {
    ZuLayer::StartLayer();
    Engine::Ref<LDemoServices> self(this);
    const auto load = [self](const char* package, bool keep) {
        return [self, package, keep] {
            PlayDemoClick();
            if (self) self->LoadCard(package, keep);
        };
    };
    if (btLoadAsset) btLoadAsset->onClick.AddListener(load(kPackage, false));
    if (btLoadCached) btLoadCached->onClick.AddListener(load(kPackage, true));
    if (btLoadMissing) btLoadMissing->onClick.AddListener(load(kMissingPackage, false));
    if (btClose)
        btClose->onClick.AddListener([self] {
            PlayDemoClick();
            if (self) self->Close();
        });
}

void LDemoServices::ShowLayer() {
    ZuLayer::ShowLayer();
    if (progress) progress->gameObject()->SetActive(false);
}

void LDemoServices::LoadCard(const std::string& package, bool keep) {
    DemoServer* server = DemoServer::Current();
    if (!server) {
        ShowResult("Start the game with\n--demo-server first");
        return;
    }
    ShowResult("Asking for the list...");
    Engine::Ref<LDemoServices> self(this);
    Engine::Http::Get(
        server->Url("/packages.json"), kListTimeoutSeconds, [self, package, keep](const Engine::HttpResponse& r) {
            if (!self) return;
            ZuSdk::ZuAssetBundleController* packs = ZuSdk::ZuAssetBundleController::Instance();
            if (!packs) {
                self->ShowResult("No package loader here");
                return;
            }
            if (!r.ok()) {
                self->ShowResult("No package list: " + r.error);
                return;
            }
            // The new list has to be in place before the lookup, since item and its version come
            // from it.
            packs->Init(r.body);
            const ZuSdk::ZuAssetBundleItem* item =
                packs->assetConfig ? packs->assetConfig->GetAssetByName(package) : nullptr;
            const int listed = item ? item->GetVersion() : 0;
            // With version 1 kept and 2 listed, the old package is dropped here so that it cannot
            // answer the load below. An unlisted package counts as 0, so a kept one goes too.
            if (packs->asset.contains(package) && self->keptVersion_ != listed) packs->UnloadAsset(package, false);
            const bool inMemory = packs->asset.contains(package);
            // Worked out before LoadAsset, which may change what is in memory. The default of -1
            // stands for a package with no stored version.
            const std::string how = inMemory                                                  ? "from memory"
                                    : item && Engine::Settings::GetInt(package, -1) == listed ? "from the cache"
                                                                                              : "downloaded";
            // Nothing to record when it is already in memory: the check above leaves only a
            // package whose version equals keptVersion_.
            if (keep && !inMemory) self->keptVersion_ = listed;
            const std::string version = item ? " v" + std::to_string(listed) : "";
            self->ShowResult("Loading " + package + version + "...");
            // The callback is given isListed rather than item, so it does not depend on the list
            // still holding that entry when it runs.
            packs->LoadAsset<Engine::Sprite>(
                package, kCard, self->progress.Get(),
                [self, package, how, version, isListed = item != nullptr](const std::string&,
                                                                          std::shared_ptr<const Engine::Sprite> card) {
                    if (!self) return;
                    if (card)
                        self->ShowCard(std::move(card), "DemoCard" + version + " " + how);
                    else
                        self->ShowCard(nullptr, package + (isListed ? " did not load" : " is not listed"));
                },
                keep);
        });
}

void LDemoServices::ShowResult(const std::string& text) {
    if (txtResult) txtResult->SetText(text);
}

void LDemoServices::ShowCard(std::shared_ptr<const Engine::Sprite> card, const std::string& how) {
    ShowResult(how);
    if (!imgCard) return;
    // A null card hides the image, so a failed load does not leave the last picture beside its
    // message.
    imgCard->gameObject()->SetActive(card != nullptr);
    imgCard->sprite = Engine::SpriteRef(std::move(card));
}

} // namespace Dino
