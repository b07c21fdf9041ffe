/*
 * Drives a banner carousel, a tab row and a progress bar, with the banner pictures drawn in code
 * instead of downloaded. StartLayer installs DrawBanner as the image fetcher and adds the
 * listeners; ShowLayer gives the carousel its URLs and puts the widgets back to their start. The
 * fetcher has to be installed before those URLs are handed over. Slides come back through
 * OnBannerSlide to PaintDots, and the tab and banner events write to txtInfo.
 */
#include "apps/dino/demo/LDemoSlides.h"

#include "apps/dino/demo/DemoUi.h"

#include <SDL.h>

#include <array>
#include <cmath>

namespace Dino {
namespace {

// Indexed by the tabs' currentIndex; the range check in StartLayer has the length 3 written out,
// so change both together.
constexpr const char* kTabNames[] = {"DAILY", "WEEKLY", "ALL TIME"};

struct BannerLook {
    const char* file;
    SDL_Color top, bottom, stripe;
};

constexpr std::array<BannerLook, 3> kBanners = {{
    {"banner_frenzy.png", {255, 138, 61, 255}, {214, 52, 44, 255}, {255, 214, 120, 255}},
    {"banner_gold.png", {255, 221, 87, 255}, {232, 146, 20, 255}, {255, 246, 190, 255}},
    {"banner_hatch.png", {110, 214, 120, 255}, {32, 128, 96, 255}, {200, 255, 170, 255}},
}};

// Goes from a at t = 0 to b at t = 1. The difference is an int, so falling values work: 200 to 100
// at 0.5 gives 150. Keep t within 0 to 1, or the result can leave the byte range.
Uint8 Mix(Uint8 a, Uint8 b, float t) { return static_cast<Uint8>(std::lround(a + (b - a) * t)); }

} // namespace

std::vector<std::string> LDemoSlides::BannerUrls() {
    std::vector<std::string> urls;
    for (const BannerLook& b : kBanners) urls.push_back(std::string("http://127.0.0.1/demo/banners/") + b.file);
    return urls;
}

// Returns the bytes of a BMP file, whatever extension the name has, or nullopt for an unknown name
// or a failed SDL call.
std::optional<std::string> LDemoSlides::DrawBanner(const std::string& url) {
    const std::string file = ZuSdk::ZuBannerSlide::BannerFileName(url);
    for (const BannerLook& look : kBanners) {
        if (file != look.file) continue;
        constexpr int w = 380, h = 200;
        // RGBA32 lays the bytes out as R, G, B, A on either byte order, which the writes to p[0]
        // to p[3] rely on.
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        if (!s) return std::nullopt;
        auto* px = static_cast<Uint8*>(s->pixels);
        for (int y = 0; y < h; ++y) {
            const float t = static_cast<float>(y) / (h - 1);
            for (int x = 0; x < w; ++x) {
                // Rows are stepped by pitch, since SDL may pad them past w * 4 bytes.
                Uint8* p = px + y * s->pitch + x * 4;
                // A sky-to-ground gradient crossed by soft diagonal light bands.
                const bool band = ((x + y) / 28) % 3 == 0;
                // An x + y of 0 to 27 is lit, 28 to 83 plain, and 84 starts the next band. A lit
                // pixel takes 22% of the stripe: green 138 towards 214 gives 155.
                const float glow = band ? 0.22f : 0;
                p[0] = Mix(Mix(look.top.r, look.bottom.r, t), look.stripe.r, glow);
                p[1] = Mix(Mix(look.top.g, look.bottom.g, t), look.stripe.g, glow);
                p[2] = Mix(Mix(look.top.b, look.bottom.b, t), look.stripe.b, glow);
                p[3] = 255;
            }
        }
        // BMP: its size is known before writing, so it fits a buffer made up front.
        std::string bytes(static_cast<size_t>(w * h * 4 + 1024), '\0');
        // The buffer holds 304,000 bytes of pixels and 1,024 more for the headers.
        SDL_RWops* rw = SDL_RWFromMem(bytes.data(), static_cast<int>(bytes.size()));
        // The 0 keeps rw open after saving, because its position is read next as the length of the
        // file.
        const bool ok = rw && SDL_SaveBMP_RW(s, rw, 0) == 0;
        const Sint64 size = rw ? SDL_RWtell(rw) : 0;
        if (rw) SDL_RWclose(rw);
        SDL_FreeSurface(s);
        if (!ok || size <= 0) return std::nullopt;
        bytes.resize(static_cast<size_t>(size));
        return bytes;
    }
    return std::nullopt;
}

void LDemoSlides::StartLayer() {
    ZuLayer::StartLayer();
    // The fetcher is set on the class, not on this one banner, and calls done before it returns.
    ZuSdk::ZuBannerSlide::SetImageFetcher(
        [](const std::string& url, std::function<void(std::optional<std::string>)> done) { done(DrawBanner(url)); });
    Engine::Ref<LDemoSlides> self(this);
    if (ZuSdk::ZuBannerSlide* b = banner.Get()) {
        b->OnBannerSlide.AddListener([self] {
            if (self) self->PaintDots();
        });
        b->OnBannerClick.AddListener([self] {
            PlayDemoClick();
            if (self && self->txtInfo && self->banner)
                self->txtInfo->SetText("Banner " + std::to_string(self->banner->indexClick + 1) + " pressed");
        });
    }
    if (btNext)
        btNext->onClick.AddListener([self] {
            PlayDemoClick();
            if (self && self->banner) self->banner->BtNextClickListener();
        });
    if (btBack)
        btBack->onClick.AddListener([self] {
            PlayDemoClick();
            if (self && self->banner) self->banner->BtBackClickListener();
        });
    for (size_t i = 0; i < btDots.size(); ++i)
        if (Engine::Button* dot = btDots[i].Get())
            dot->onClick.AddListener([self, i] {
                if (self && self->banner) self->banner->BtDotClickListener(static_cast<int>(i));
            });
    if (ZuSdk::ZuButtonSlide* t = tabs.Get()) {
        for (size_t i = 0; i < t->buttons.size(); ++i)
            if (ZuSdk::ZuButton* tab = t->buttons[i].Get())
                tab->onClick.AddListener([self, i] {
                    PlayDemoClick();
                    if (self && self->tabs) self->tabs->ButtonSelectedClickListener(static_cast<int>(i));
                });
        t->OnTabChange.AddListener([self] {
            if (!self || !self->tabs || !self->txtInfo) return;
            const int at = self->tabs->currentIndex;
            if (at >= 0 && at < 3) self->txtInfo->SetText(std::string("Showing ") + kTabNames[at]);
        });
    }
    if (btLoad)
        btLoad->onClick.AddListener([self] {
            PlayDemoClick();
            if (!self || !self->progress) return;
            // A full bar goes back to 0 so that there is something to run; a part-filled one is
            // not reset.
            if (self->progress->currentPercent >= 100) self->progress->SetProgress(0);
            self->progress->RunFakeProgress(3);
        });
    if (btClose)
        btClose->onClick.AddListener([self] {
            PlayDemoClick();
            if (self) self->Close();
        });
}

void LDemoSlides::ShowLayer() {
    ZuLayer::ShowLayer();
    if (ZuSdk::ZuBannerSlide* b = banner.Get()) b->Init(BannerUrls());
    if (ZuSdk::ZuButtonSlide* t = tabs.Get()) t->Init(0);
    if (ZuSdk::ZuProgressBar* p = progress.Get()) p->SetProgress(0);
    // Set after the tabs' Init, so that a tab text it may cause does not stay.
    if (txtInfo) txtInfo->SetText("Swipe the banners or press a tab");
    PaintDots();
}

void LDemoSlides::PaintDots() {
    // Without a banner the first dot is lit.
    const int current = banner ? banner->indexCurrent : 0;
    for (size_t i = 0; i < btDots.size(); ++i)
        if (Engine::Button* dot = btDots[i].Get())
            if (auto* img = dot->gameObject()->GetComponent<Engine::Image>())
                img->color =
                    static_cast<int>(i) == current ? Engine::Color(1, 0.82f, 0.25f, 1) : Engine::Color(1, 1, 1, 0.45f);
}

} // namespace Dino
