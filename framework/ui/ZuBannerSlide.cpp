/*
 * Fills a row of image slots from stored or downloaded pictures and slides the row by hand or by
 * timer. Init with new URLs resets the state, lays out the slots and calls LoadSlot for each,
 * which reaches ShowTexture at once from a stored file or through the callback in Fetch. Next,
 * back, dot and swipe input and the AutoSlide coroutine go through SlideBannner, which moves the
 * strip and restarts the countdown. The value of generation_ ties a download to the Init that
 * asked for it.
 */
#include "framework/ui/ZuBannerSlide.h"

#include "framework/services/FileHelper.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/tween/Tween.h"

#include <algorithm>
#include <filesystem>

namespace ZuSdk {
namespace {

ZuBannerSlide::ImageFetcher& Fetcher() {
    // One fetcher serves all instances. It is built on first use, so installing one does not
    // depend on the order in which globals are initialised.
    static ZuBannerSlide::ImageFetcher fetcher;
    return fetcher;
}

// Transparent white keeps a slot invisible while its object is active, until ShowTexture paints it
// opaque.
constexpr Engine::Color kClear{1, 1, 1, 0};
constexpr Engine::Color kOpaque{1, 1, 1, 1};

void Show(Engine::Image* img, bool shown) {
    if (img) img->gameObject()->SetActive(shown);
}

void PlaceX(Engine::Image* img, float x) {
    if (!img) return;
    const glm::vec3 at = img->transform()->localPosition();
    img->transform()->SetLocalPosition({x, at.y, at.z});
}

} // namespace

void ZuBannerSlide::SetImageFetcher(ImageFetcher fetcher) { Fetcher() = std::move(fetcher); }

std::string ZuBannerSlide::BannerFileName(std::string_view url) {
    const size_t slash = url.rfind('/');
    const std::string_view name = slash == std::string_view::npos ? url : url.substr(slash + 1);
    // For "a/b/pic.png" the name is "pic.png", while "a/b/" and "pic.png?v=2" give an empty
    // string. LoadSlot and Fetch take an empty name as a sign to leave the file store alone.
    if (name.empty() || name == "." || name == "..") return {};
    for (char c : name) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' ||
                           c == '_' || c == '-';
        if (!plain) return {};
    }
    return std::string(name);
}

void ZuBannerSlide::Awake() {
    if (ZuHandAction* hand = zuHandAction.Get()) {
        Engine::Ref<ZuBannerSlide> self(this);
        handToken_ = hand->OnHandActionCallback.AddListener([self] {
            if (ZuBannerSlide* s = self.Get()) s->OnHandActionListener();
        });
    }
}

void ZuBannerSlide::OnDestroy() {
    StopAutoSlide();
    // A download that finishes after this point no longer matches its generation and is dropped.
    ++generation_;
    texBanners.clear();
    if (ZuHandAction* hand = zuHandAction.Get()) hand->OnHandActionCallback.RemoveListener(handToken_);
    if (Engine::Transform* strip = Strip()) Engine::Tween::Cancel(strip);
}

// With five URLs and three images this is 3. It bounds each slot index, so both lists can be
// indexed without a further check.
int ZuBannerSlide::SlotCount() const { return static_cast<int>(std::min(urlBanners.size(), imgBanners.size())); }

Engine::Transform* ZuBannerSlide::Strip() const {
    Engine::GameObject* go = goImgBanner.Get();
    return go ? go->transform() : nullptr;
}

void ZuBannerSlide::SetDotClickable(int index, bool clickable) {
    if (index < 0 || index >= static_cast<int>(btDots.size())) return;
    if (Engine::Button* dot = btDots[static_cast<size_t>(index)].Get()) dot->interactable = clickable;
}

void ZuBannerSlide::Init(const std::vector<std::string>& urls) {
    // The same list keeps its pictures and current banner and skips the first delay. An empty list
    // goes on to the reset below, so that old banners are hidden.
    if (urls == urlBanners && !urls.empty()) {
        StartAutoSlide(true);
        return;
    }
    StopAutoSlide();
    // This must come before the LoadSlot calls, since Fetch copies the number into its callback.
    ++generation_;
    texBanners.clear();
    urlBanners = urls;
    indexCurrent = 0;
    // Zero makes the first automatic slide due as soon as the delay in AutoSlide is over.
    countDown = 0;
    // Everything is hidden first because the new list may be shorter: going from four banners to
    // two must not leave slots 2 and 3 on screen.
    for (const auto& img : imgBanners) Show(img.Get(), false);
    for (const auto& dot : btDots)
        if (Engine::Button* b = dot.Get()) b->gameObject()->SetActive(false);
    for (const auto& go : goLoadings)
        if (Engine::GameObject* g = go.Get()) g->SetActive(false);
    Show(imgBannerFakeTop.Get(), false);
    Show(imgBannerFakeBottom.Get(), false);
    if (Engine::Transform* strip = Strip()) {
        // A slide still running would otherwise carry the strip away from slot 0 after the reset.
        Engine::Tween::Cancel(strip);
        strip->SetLocalPosition({0, 0, 0});
    }

    const int n = SlotCount();
    for (int i = 0; i < n; ++i) {
        const auto slot = static_cast<size_t>(i);
        if (Engine::Image* img = imgBanners[slot].Get()) {
            PlaceX(img, width * static_cast<float>(i));
            img->color = kClear;
            Show(img, true);
        }
        if (slot < goLoadings.size())
            if (Engine::GameObject* g = goLoadings[slot].Get()) g->SetActive(true);
        if (slot < btDots.size())
            if (Engine::Button* b = btDots[slot].Get()) {
                b->gameObject()->SetActive(true);
                b->interactable = true;
            }
        // The bottom copy repeats slot 0 and the top copy repeats the last slot. With a single
        // banner both are set up in the same pass.
        Engine::Image* fake = nullptr;
        if (i == 0) fake = imgBannerFakeBottom.Get();
        if (i == n - 1) {
            if (Engine::Image* top = imgBannerFakeTop.Get()) {
                top->color = kClear;
                Show(top, true);
            }
        }
        if (fake) {
            fake->color = kClear;
            Show(fake, true);
        }
    }
    // Loading waits until the layout is done, because a stored picture is painted at once. Inside
    // the loop above, slot 0 could paint the top or bottom copy or itself, and later layout steps
    // could make a copy transparent again.
    for (int i = 0; i < n; ++i) LoadSlot(i, urlBanners[static_cast<size_t>(i)]);
    // With three banners of width 1000 the copies sit at -1000 and 3000, one step outside the
    // slots at 0 to 2000.
    PlaceX(imgBannerFakeTop.Get(), -width);
    PlaceX(imgBannerFakeBottom.Get(), width * static_cast<float>(n));
    SetDotClickable(0, false);
    StartAutoSlide(false);
}

void ZuBannerSlide::LoadSlot(int slot, const std::string& url) {
    const std::string fileName = BannerFileName(url);
    if (!fileName.empty() && FileHelper::CheckFileExists(fileName)) {
        if (std::optional<std::string> bytes = FileHelper::LoadTextFromFile(fileName)) {
            std::shared_ptr<const Engine::Bitmap> texture = Engine::Bitmap::Decode(*bytes);
            if (texture) {
                ShowTexture(slot, texture);
                return;
            }
        }
        Engine::Log::Warning("Banner file '" + fileName + "' does not decode; deleting it and fetching again");
        // The error_code overload keeps a failed delete from throwing, and the fetch below goes
        // ahead either way.
        std::error_code ec;
        std::filesystem::remove(FileHelper::GetPath(fileName), ec);
    }
    Fetch(slot, url, fileName);
}

void ZuBannerSlide::Fetch(int slot, const std::string& url, const std::string& fileName) {
    const ImageFetcher& fetch = Fetcher();
    if (!fetch) return; // nothing can fetch: the slot keeps its loading look
    // The callback may run after another Init or after this object is gone, so it carries a Ref
    // and the current generation and checks both before touching anything.
    Engine::Ref<ZuBannerSlide> self(this);
    const int generation = generation_;
    fetch(url, [self, generation, slot, fileName](std::optional<std::string> bytes) {
        ZuBannerSlide* s = self.Get();
        if (!s || s->generation_ != generation) return;
        if (!bytes) return;
        std::shared_ptr<const Engine::Bitmap> texture = Engine::Bitmap::Decode(*bytes);
        if (!texture) {
            Engine::Log::Warning("Banner " + std::to_string(slot) +
                                 ": the download is not an image; keeping the loading look");
            return;
        }
        // Bytes are stored only after they decoded, so an error page sent in place of a picture is
        // not kept as a banner file.
        if (!fileName.empty()) FileHelper::WriteTextToFile(fileName, *bytes);
        s->ShowTexture(slot, texture);
    });
}

// Needs a slot below SlotCount, as it indexes urlBanners and imgBanners directly.
void ZuBannerSlide::ShowTexture(int slot, const ZuTexture& texture) {
    const auto i = static_cast<size_t>(slot);
    const std::shared_ptr<const Engine::Sprite> sprite =
        ZuCommon::ConvertTexture2DSprite(texture, BannerFileName(urlBanners[i]));
    auto paint = [&sprite](Engine::Image* img) {
        if (!img) return;
        img->sprite = Engine::SpriteRef(sprite);
        img->color = kOpaque;
    };
    paint(imgBanners[i].Get());
    const int n = SlotCount();
    // The edge copies must be painted together with their originals, or a wrapping slide would
    // move onto an empty image.
    if (slot == 0) paint(imgBannerFakeBottom.Get());
    if (slot == n - 1) paint(imgBannerFakeTop.Get());
    if (i < goLoadings.size())
        if (Engine::GameObject* g = goLoadings[i].Get()) g->SetActive(false);
    // Pictures are added in order of arrival, so an index into texBanners need not match a slot.
    texBanners.push_back(texture);
}

// Slides the strip from the current banner to the given one. Even without a strip it still updates
// the dots, the index and the countdown and raises the event.
void ZuBannerSlide::SlideBannner(int index, bool ignoreFake) {
    const int n = SlotCount();
    if (index < 0 || index >= n) return;
    const int c = indexCurrent;
    if (Engine::Transform* strip = Strip()) {
        Engine::Tween::Cancel(strip);
        const glm::vec3 at = strip->localPosition();
        const glm::vec3 rest{-width * static_cast<float>(index), at.y, at.z};
        std::optional<float> viaFake;
        // With three banners of width 1000, going from 2 to 0 slides to -3000, where the bottom
        // copy shows, and then jumps to 0. Going from 0 to 2 slides to 1000, onto the top copy,
        // and then jumps to -2000.
        if (!ignoreFake) {
            // With two banners, next and back from the first both ask for index 1, so they cannot
            // be told apart here and both slide straight.
            if (n >= 3 && index == n - 1 && c == 0)
                viaFake = width;
            else if (index == 0 && c == n - 1)
                viaFake = -width * static_cast<float>(n);
        }
        if (viaFake) {
            Engine::Ref<Engine::Transform> ref(strip);
            Engine::Tween::MoveLocal(strip, {*viaFake, at.y, at.z}, timeMove).OnComplete([ref, rest] {
                if (Engine::Transform* t = ref.Get()) t->SetLocalPosition(rest);
            });
        } else {
            Engine::Tween::MoveLocal(strip, rest, timeMove);
        }
    }
    // The order matters with one banner, where c equals index: the dot must end up not clickable.
    SetDotClickable(c, true);
    SetDotClickable(index, false);
    indexCurrent = index;
    // With the defaults this is 3.6 seconds counted from the start of the slide, so the banner
    // rests for about 3.2.
    countDown = countDownDefault - timeMove;
    OnBannerSlide.Invoke();
}

void ZuBannerSlide::BtNextClickListener() {
    const int n = SlotCount();
    if (n == 0) return;
    // With one banner the next index is 0 again, so the strip slides onto the bottom copy and
    // jumps back.
    SlideBannner(indexCurrent + 1 >= n ? 0 : indexCurrent + 1, false);
}

void ZuBannerSlide::BtBackClickListener() {
    const int n = SlotCount();
    if (n == 0) return;
    SlideBannner(indexCurrent - 1 < 0 ? n - 1 : indexCurrent - 1, false);
}

void ZuBannerSlide::BtDotClickListener(int index) {
    // Passing true makes the strip travel straight across the banners in between, even from the
    // last to the first.
    if (index != indexCurrent) SlideBannner(index, true);
}

void ZuBannerSlide::BtBannerClickListener(int index) {
    // The index is set before the event so that listeners can read which banner was clicked.
    indexClick = index;
    OnBannerClick.Invoke();
}

void ZuBannerSlide::OnHandActionListener() {
    const ZuHandAction* hand = zuHandAction.Get();
    if (!hand) return;
    switch (hand->handAction) {
        case ZuHandAction::HandAction::Next: BtBackClickListener(); break;
        case ZuHandAction::HandAction::Back: BtNextClickListener(); break;
        case ZuHandAction::HandAction::Click:
            indexClick = indexCurrent;
            OnBannerClick.Invoke();
            break;
        default: break;
    }
}

void ZuBannerSlide::StartAutoSlide(bool ignoreDelay) {
    StopAutoSlide();
    // No coroutine is started on an inactive object, so automatic sliding then needs another call
    // once the object is active.
    if (!gameObject()->activeInHierarchy()) return;
    ieAutoSlide = StartSequence(AutoSlide(ignoreDelay));
}

void ZuBannerSlide::StopAutoSlide() {
    if (ieAutoSlide) StopSequence(ieAutoSlide);
    ieAutoSlide = {};
}

Engine::Sequence ZuBannerSlide::AutoSlide(bool ignoreDelay) {
    co_await Engine::NextFrame{};
    if (!ignoreDelay) co_await Engine::WaitSeconds{delayFirst};
    // The loop has no exit of its own and runs until StopAutoSlide ends it. The wait in each pass
    // hands control back to the engine; without it the loop would block the frame.
    for (;;) {
        co_await Engine::EndOfFrame{};
        countDown -= Engine::Time::deltaTime();
        if (countDown <= 0) BtNextClickListener();
    }
}

} // namespace ZuSdk
