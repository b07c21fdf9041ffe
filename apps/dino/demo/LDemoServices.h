#pragma once
// The demo of the framework's services (Bootom, Popup). Content packages: LOAD fetches
// "DemoCard" from the demo server's "demo_pack" (the package list read anew each time), KEEP
// does the same and keeps the package loaded so the next press is served from memory, MISSING
// asks for a package the list does not have. The card, or what went wrong, shows beside the
// progress bar. Without --demo-server the buttons say so. The lower half ("Services") holds
// the device and web service demos.

#include "framework/ui/ZuLayer.h"
#include "framework/ui/ZuProgressBar.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <memory>

#include <string>

namespace Dino {

class LDemoServices : public ZuSdk::ZuLayer {
public:
    static constexpr const char* kPackage = "demo_pack";
    static constexpr const char* kCard = "DemoCard";
    static constexpr const char* kMissingPackage = "no_such_pack";

    Engine::Ref<Engine::Button> btLoadAsset;
    Engine::Ref<Engine::Button> btLoadCached;
    Engine::Ref<Engine::Button> btLoadMissing;
    Engine::Ref<ZuSdk::ZuProgressBar> progress;
    Engine::Ref<Engine::Text> txtResult;
    Engine::Ref<Engine::Image> imgCard;
    Engine::Ref<Engine::Button> btClose;

    template <class B>
    static void Reflect(B& b) {
        b.template Inherit<ZuSdk::ZuLayer>();
        b.Field("btLoadAsset", &LDemoServices::btLoadAsset)
            .Field("btLoadCached", &LDemoServices::btLoadCached)
            .Field("btLoadMissing", &LDemoServices::btLoadMissing)
            .Field("progress", &LDemoServices::progress)
            .Field("txtResult", &LDemoServices::txtResult)
            .Field("imgCard", &LDemoServices::imgCard)
            .Field("btClose", &LDemoServices::btClose);
    }

    void StartLayer() override;
    void ShowLayer() override;

    // The package list is fetched anew, then `package`'s card loaded through the controller,
    // kept in memory when `keep`.
    void LoadCard(const std::string& package, bool keep);

private:
    void ShowResult(const std::string& text);
    // The version of the package kept in memory by KEEP; a list with another one drops it first,
    // since a kept package answers every later load.
    int keptVersion_ = 0;
    void ShowCard(std::shared_ptr<const Engine::Sprite> card, const std::string& how);
};

} // namespace Dino
