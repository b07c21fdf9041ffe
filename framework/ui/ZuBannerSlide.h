#pragma once
// ZuBannerSlide: an auto-advancing carousel of web images. Slot i's image sits at x = width × i
// on the strip goImgBanner, which slides to −width × index. Copies before the first slot
// (imgBannerFakeTop, showing the last banner) and after the last (imgBannerFakeBottom,
// showing the first) let it wrap without a visible rewind: forwards from the last banner it
// slides onto the bottom copy and jumps back, backwards from the first (three banners or more)
// onto the top copy. With two banners, going back from the first slides straight.
//
// Init(urls) shows one slot per URL (URLs beyond the slots are ignored). A banner is read from
// the file store under its file name (the URL after its last "/") or fetched and then stored
// there; names other than plain [A-Za-z0-9._-] (or "." and "..") are never used as files,
// those banners are fetched every time. A stored file that no longer decodes is deleted and
// fetched again. A failed fetch keeps the slot's loading look and stores nothing, and the
// results of an older Init arriving late are dropped. Calling Init with the same URLs only
// restarts the auto-slide.
//
// Fetching is done by the installed ImageFetcher, which must call back exactly once; the game
// installs ZuCommon::DownloadImageBytes. Without one, banners not yet stored keep their
// loading look.
//
// The auto-slide waits one frame and delayFirst seconds, then slides forward every
// countDownDefault − timeMove seconds (scaled time); a manual slide restarts that interval.

#include "framework/services/ZuCommon.h"
#include "framework/ui/ZuHandAction.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Sequence.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiEvent.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ZuSdk {

class ZuBannerSlide : public Engine::Behaviour {
public:
    // Fetches the bytes of the image file at `url` and calls `done` once: the bytes, or
    // nullopt on any failure.
    using ImageFetcher =
        std::function<void(const std::string& url, std::function<void(std::optional<std::string> bytes)> done)>;
    static void SetImageFetcher(ImageFetcher fetcher);

    Engine::Ref<ZuHandAction> zuHandAction;
    Engine::Ref<Engine::Image> imgBannerFakeTop;
    Engine::Ref<Engine::Image> imgBannerFakeBottom;
    std::vector<Engine::Ref<Engine::Image>> imgBanners;
    std::vector<Engine::Ref<Engine::Button>> btDots;
    std::vector<Engine::Ref<Engine::GameObject>> goLoadings;
    Engine::Ref<Engine::GameObject> goImgBanner;
    float width = 1000;
    float timeMove = 0.4f;      // seconds per slide
    float countDownDefault = 4; // seconds between automatic slides
    float delayFirst = 2;       // seconds before the first
    int indexClick = 0;
    int indexCurrent = 0;
    float countDown = 0;
    std::vector<std::string> urlBanners;
    std::vector<ZuTexture> texBanners;
    Engine::SequenceHandle ieAutoSlide;
    Engine::UiEvent<> OnBannerClick;
    Engine::UiEvent<> OnBannerSlide;

    template <class B>
    static void Reflect(B& b) {
        b.Field("zuHandAction", &ZuBannerSlide::zuHandAction)
            .Field("imgBannerFakeTop", &ZuBannerSlide::imgBannerFakeTop)
            .Field("imgBannerFakeBottom", &ZuBannerSlide::imgBannerFakeBottom)
            .Field("imgBanners", &ZuBannerSlide::imgBanners)
            .Field("btDots", &ZuBannerSlide::btDots)
            .Field("goLoadings", &ZuBannerSlide::goLoadings)
            .Field("goImgBanner", &ZuBannerSlide::goImgBanner)
            .Field("width", &ZuBannerSlide::width)
            .Field("timeMove", &ZuBannerSlide::timeMove)
            .Field("countDownDefault", &ZuBannerSlide::countDownDefault)
            .Field("delayFirst", &ZuBannerSlide::delayFirst)
            .Field("indexClick", &ZuBannerSlide::indexClick)
            .Field("indexCurrent", &ZuBannerSlide::indexCurrent)
            .Field("countDown", &ZuBannerSlide::countDown)
            .Field("urlBanners", &ZuBannerSlide::urlBanners);
    }

    void Init(const std::vector<std::string>& urls);
    // Slides to `index` (ignored outside the shown slots); ignoreFake slides straight.
    void SlideBannner(int index, bool ignoreFake);
    void BtNextClickListener();
    void BtBackClickListener();
    void BtDotClickListener(int index);
    void BtBannerClickListener(int index);
    // Wired to zuHandAction's event: the content follows the finger.
    void OnHandActionListener();
    void StartAutoSlide(bool ignoreDelay);
    void StopAutoSlide();

    // Slots in use: the URLs that have a slot.
    int SlotCount() const;
    // The file name a URL is stored under; empty when it is not a plain name.
    static std::string BannerFileName(std::string_view url);

    void Awake() override;
    void OnDestroy() override;

private:
    Engine::Sequence AutoSlide(bool ignoreDelay);
    void LoadSlot(int slot, const std::string& url);
    void Fetch(int slot, const std::string& url, const std::string& fileName);
    void ShowTexture(int slot, const ZuTexture& texture);
    Engine::Transform* Strip() const;
    void SetDotClickable(int index, bool clickable);

    int generation_ = 0; // bumped by every reload; late results of older ones are dropped
    int handToken_ = 0;
};

} // namespace ZuSdk
