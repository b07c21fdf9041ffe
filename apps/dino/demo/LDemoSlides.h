#pragma once
// The demo of the slides (Bootom, Popup): a carousel of three banners that slides by itself,
// follows swipes and its arrows and dots, wraps both ways, and says which banner was pressed;
// a three-tab strip with its sliding marker; and a progress bar that creeps to 100 % on LOAD.
// The banners are pictures the demo draws itself, served through the carousel's image fetcher
// as a web server would and kept in the data folder afterwards.

#include "framework/ui/ZuBannerSlide.h"
#include "framework/ui/ZuButtonSlide.h"
#include "framework/ui/ZuLayer.h"
#include "framework/ui/ZuProgressBar.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <string>
#include <vector>

namespace Dino {

class LDemoSlides : public ZuSdk::ZuLayer {
public:
    Engine::Ref<ZuSdk::ZuBannerSlide> banner;
    Engine::Ref<Engine::Button> btNext;
    Engine::Ref<Engine::Button> btBack;
    std::vector<Engine::Ref<Engine::Button>> btDots;
    Engine::Ref<ZuSdk::ZuButtonSlide> tabs;
    Engine::Ref<ZuSdk::ZuProgressBar> progress;
    Engine::Ref<Engine::Button> btLoad;
    Engine::Ref<Engine::Button> btClose;
    Engine::Ref<Engine::Text> txtInfo;

    template <class B>
    static void Reflect(B& b) {
        b.template Inherit<ZuSdk::ZuLayer>();
        b.Field("banner", &LDemoSlides::banner)
            .Field("btNext", &LDemoSlides::btNext)
            .Field("btBack", &LDemoSlides::btBack)
            .Field("btDots", &LDemoSlides::btDots)
            .Field("tabs", &LDemoSlides::tabs)
            .Field("progress", &LDemoSlides::progress)
            .Field("btLoad", &LDemoSlides::btLoad)
            .Field("btClose", &LDemoSlides::btClose)
            .Field("txtInfo", &LDemoSlides::txtInfo);
    }

    // The banner list the demo shows.
    static std::vector<std::string> BannerUrls();
    // Encoded picture of the demo banner named by `url`'s file name; nullopt for other names.
    static std::optional<std::string> DrawBanner(const std::string& url);

    void StartLayer() override;
    void ShowLayer() override;

private:
    void PaintDots();
};

} // namespace Dino
