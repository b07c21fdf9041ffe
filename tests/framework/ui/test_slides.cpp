/*
 * Drives the swipe detector, banner carousel, slider, tab strip, buttons and progress bar through
 * small scenes built in code. Touches go straight into ZuHandAction, and the tests read the result
 * as a changed index, a click count, a colour or a position. The carousel, slider and tab strip
 * are assembled while inactive and switched on once wired, so their components come alive with
 * their references in place. Banner downloads can be replaced by a fetcher that keeps the
 * callbacks, which lets a test choose when and in what order answers arrive. Time moves only in
 * steps: frames for movement, a pinned wall clock for click length.
 */
#include "tests/support/EncodedImage.h"
#include "framework/services/FileHelper.h"
#include "framework/ui/FrameworkUiTypes.h"
#include "framework/ui/ZuBannerSlide.h"
#include "framework/ui/ZuButton.h"
#include "framework/ui/ZuButtonSlide.h"
#include "framework/ui/ZuHandAction.h"
#include "framework/ui/ZuProgressBar.h"
#include "framework/ui/ZuSlider.h"
#include "platform/engine/Time.h"
#include "platform/engine/WallClock.h"
#include "platform/render/RenderTypes.h"
#include "platform/ui/UiTypes.h"
#include "tests/support/EngineFixture.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace ZuSdk {
namespace {

// The base for the tests below. Type registration comes before the engine fixture starts, and the
// fetcher is cleared before that fixture shuts down.
class SlidesTest : public EngineTest::EngineFixture {
protected:
    void SetUp() override {
        Engine::RegisterRenderTypes();
        Engine::RegisterUiTypes();
        RegisterFrameworkUiTypes();
        EngineFixture::SetUp();
    }
    void TearDown() override {
        // The fetcher is static, so it would outlive the test that installed it. The one from
        // Fetches holds a raw pointer to a local of the test body, which is already gone here.
        ZuBannerSlide::SetImageFetcher({});
        EngineFixture::TearDown();
    }
    // Rounds to the nearest whole frame, so a quotient such as 2.9999 gives 3 frames and not 2.
    // This holds for durations of zero or more.
    void Run(double seconds) { Frames(static_cast<int>(seconds / kDt + 0.5)); }
};

// --- gestures ---

TEST_F(SlidesTest, GestureThresholdsAreStrict) {
    // Each drag is an offset from the press point, and an empty action means the callback must
    // stay silent. With a maxRange of 50, an offset of 50 does nothing and 50.5 counts. Positive x
    // is Next and positive y is Up.
    const struct {
        glm::vec2 drag;
        bool upDown;
        std::optional<ZuHandAction::HandAction> action;
    } cases[] = {
        {{50, 0}, false, std::nullopt}, // exactly maxRange is not a swipe
        {{50.5f, 0}, false, ZuHandAction::HandAction::Next},
        {{-50.5f, 0}, false, ZuHandAction::HandAction::Back},
        {{0, 80}, false, std::nullopt}, // vertical swipes are off
        {{0, 80}, true, ZuHandAction::HandAction::Up},
        {{0, -80}, true, ZuHandAction::HandAction::Down},
        {{60, 90}, true, ZuHandAction::HandAction::Next}, // horizontal first
        {{0, -50}, true, std::nullopt},
    };
    for (const auto& c : cases) {
        // A new hand for each case keeps the press state of one row out of the next.
        auto* go = Engine::GameObject::Create("Hand");
        auto* hand = go->AddComponent<ZuHandAction>();
        hand->maxRange = 50;
        hand->allowUpDown = c.upDown;
        int raised = 0;
        hand->OnHandActionCallback.AddListener([&] { ++raised; });
        hand->PressAt({10, 10, 0});
        // The press is away from the origin on purpose: measured from zero, the 50-unit drag would
        // end at 60 and wrongly pass the limit.
        hand->DragTo({10 + c.drag.x, 10 + c.drag.y, 0});
        EXPECT_EQ(raised, c.action ? 1 : 0) << c.drag.x << "," << c.drag.y;
        if (c.action) {
            EXPECT_EQ(hand->handAction, *c.action) << c.drag.x << "," << c.drag.y;
            // Goes three times as far to the other side, for instance from 10 to −141.5 in the
            // 50.5 row. That is well past the limit, so only the rule of one action per press
            // keeps the count at 1.
            hand->DragTo({10 - 3 * c.drag.x, 10 - 3 * c.drag.y, 0}); // one press, one action
            EXPECT_EQ(raised, 1);
        }
    }
}

TEST_F(SlidesTest, AClickIsAReleaseStrictlyBeforeMaxTimeClickOnTheWallClock) {
    // The third row is held exactly as long as the limit and is no longer a click, while 0.299
    // still is.
    const struct {
        double held;
        bool click;
    } cases[] = {{0, true}, {0.299, true}, {0.3, false}, {2, false}};
    for (const auto& c : cases) {
        // With the clock pinned, the hold lasts exactly as long as Advance says, however slowly
        // the test itself runs.
        Engine::WallClock::Pin(1'700'000'000'000);
        auto* hand = Engine::GameObject::Create("Hand")->AddComponent<ZuHandAction>();
        hand->maxTimeClick = 0.3f;
        int raised = 0;
        hand->OnHandActionCallback.AddListener([&] { ++raised; });
        Engine::Time::SetTimeScale(0); // a paused game still tells clicks apart
        hand->PressAt({0, 0, 0});
        Engine::WallClock::Advance(c.held);
        hand->Release();
        EXPECT_EQ(raised, c.click ? 1 : 0) << c.held;
        // The time scale is global, so it is put back before the next case and before the swipe
        // check after the loop.
        Engine::Time::SetTimeScale(1);
    }
    // A swipe already answered the press: no click on release.
    auto* hand = Engine::GameObject::Create("Hand")->AddComponent<ZuHandAction>();
    int raised = 0;
    hand->OnHandActionCallback.AddListener([&] { ++raised; });
    hand->PressAt({0, 0, 0});
    hand->DragTo({200, 0, 0});
    hand->Release();
    // The one call comes from the drag. A click on release would make it 2 and would also replace
    // the Next checked below.
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(hand->handAction, ZuHandAction::HandAction::Next);
}

// --- carousel ---

struct Fetches {
    // Requests in the order they were made, each with the callback that answers it. The callback
    // takes the downloaded bytes, or nullopt for a failed download.
    std::vector<std::pair<std::string, std::function<void(std::optional<std::string>)>>> pending;
    void Install() {
        // The callback is stored by value, so a test can copy it and call it after the list is
        // cleared. The lambda captures this, so the Fetches object must stay in place while the
        // fetcher can still be called.
        ZuBannerSlide::SetImageFetcher([this](const std::string& url, auto done) { pending.emplace_back(url, done); });
    }
};

class BannerTest : public SlidesTest {
protected:
    static constexpr float kWidth = 100;

    // Builds a carousel with the given number of slots and fills in root, banner and hand. It
    // returns before Init, so a test can still change the timings first.
    ZuBannerSlide* Make(int slots) {
        root = Engine::GameObject::CreateWith<Engine::RectTransform>("Banner");
        // Stays inactive until the references, slot lists and hand are set. Switching it on
        // earlier would start the components half wired.
        root->SetActive(false);
        auto* strip = Engine::GameObject::CreateWith<Engine::RectTransform>("Strip", root->transform());
        banner = root->AddComponent<ZuBannerSlide>();
        banner->goImgBanner = strip;
        banner->width = kWidth;
        // Must stay shorter than the six frames RunSlide steps, or the final positions would be
        // read in mid-slide.
        banner->timeMove = 0.4f;
        banner->delayFirst = 1000; // no automatic slides unless a test asks
        banner->countDownDefault = 3;
        for (int i = 0; i < slots; ++i) {
            // Images hang under the strip and move with it, and each loading object follows its
            // image. The dots hang under the root, so they stay put while the strip slides.
            auto* img =
                Engine::GameObject::CreateWith<Engine::RectTransform>("Img" + std::to_string(i), strip->transform());
            banner->imgBanners.emplace_back(img->AddComponent<Engine::Image>());
            auto* dot =
                Engine::GameObject::CreateWith<Engine::RectTransform>("Dot" + std::to_string(i), root->transform());
            banner->btDots.emplace_back(dot->AddComponent<Engine::Button>());
            banner->goLoadings.emplace_back(
                Engine::GameObject::CreateWith<Engine::RectTransform>("Loading" + std::to_string(i), img->transform()));
        }
        // The two copies extend the strip past its ends, so a wrap can slide on in the same
        // direction. The bottom one lies beyond the last banner and shows the first banner's
        // sprite.
        auto* top = Engine::GameObject::CreateWith<Engine::RectTransform>("FakeTop", strip->transform());
        auto* bottom = Engine::GameObject::CreateWith<Engine::RectTransform>("FakeBottom", strip->transform());
        banner->imgBannerFakeTop = top->AddComponent<Engine::Image>();
        banner->imgBannerFakeBottom = bottom->AddComponent<Engine::Image>();
        hand = root->AddComponent<ZuHandAction>();
        banner->zuHandAction = hand;
        root->SetActive(true);
        return banner;
    }

    static std::vector<std::string> Urls(int n) {
        std::vector<std::string> urls;
        for (int i = 0; i < n; ++i) urls.push_back("http://127.0.0.1/banners/b" + std::to_string(i) + ".png");
        return urls;
    }

    // Slot i is in view when the strip stands at −100 · i, so slot 2 rests at −200.
    float StripX() const { return banner->goImgBanner->transform()->localPosition().x; }
    // Runs a slide out, returning the smallest and largest strip x seen on the way.
    std::pair<float, float> RunSlide() {
        float lo = StripX(), hi = StripX();
        // The extremes are needed because the strip ends at the same x whether it went straight or
        // over a copy. Starting both from the current x makes a strip that never moves return
        // equal values.
        for (int i = 0; i < 6; ++i) {
            Frames(1);
            lo = std::min(lo, StripX());
            hi = std::max(hi, StripX());
        }
        return {lo, hi};
    }

    Engine::GameObject* root = nullptr;
    ZuBannerSlide* banner = nullptr;
    ZuHandAction* hand = nullptr;
};

TEST_F(BannerTest, WrapsThroughTheCopiesOnlyWhereItShould) {
    const struct {
        int n, from;
        bool forward;
        int to;
        int via; // −1 over the bottom copy (past the last slot), +1 over the top copy, 0 straight
    } cases[] = {
        {2, 1, true, 0, -1},  // second → first over the bottom copy
        {2, 0, false, 1, 0},  // first → second backwards: straight
        {3, 2, true, 0, -1},  // last → first over the bottom copy
        {3, 0, false, 2, +1}, // first → last over the top copy
        {3, 0, true, 1, 0},   // plain steps
        {3, 2, false, 1, 0},
    };
    for (const auto& c : cases) {
        // Four slots for lists of two or three URLs: the wrap has to follow the number of banners,
        // not the number of slots.
        Make(4);
        banner->Init(Urls(c.n));
        // Brings the starting banner into view and lets that slide finish, so the range measured
        // after the click belongs to the click alone.
        banner->SlideBannner(c.from, true);
        RunSlide();
        if (c.forward)
            banner->BtNextClickListener();
        else
            banner->BtBackClickListener();
        const auto [lo, hi] = RunSlide();
        // With three banners the last rests at −200, so anything below −201 means the strip ran
        // towards the bottom copy. Above 1 it ran towards the top copy, on the other side of slot
        // 0. The one-unit margin absorbs rounding.
        const int via = lo < -kWidth * (c.n - 1) - 1 ? -1 : (hi > 1 ? +1 : 0);
        EXPECT_EQ(via, c.via) << "n " << c.n << " from " << c.from;
        EXPECT_FLOAT_EQ(StripX(), -kWidth * c.to) << "n " << c.n << " from " << c.from;
        EXPECT_EQ(banner->indexCurrent, c.to);
        // The dot of the banner in view is switched off and the one just left is usable again.
        EXPECT_TRUE(banner->btDots[static_cast<size_t>(c.from)]->interactable);
        EXPECT_FALSE(banner->btDots[static_cast<size_t>(c.to)]->interactable);
        // Make only overwrites the pointers, so the old carousel has to be destroyed here. The
        // frame lets it go before the next one is built.
        Engine::Destroy(root);
        Frames(1);
    }
}

TEST_F(BannerTest, TheGestureMovesTheContentWithTheFinger) {
    Make(3);
    banner->Init(Urls(3));
    int clicks = 0;
    banner->OnBannerClick.AddListener([&] { ++clicks; });
    hand->PressAt({0, 0, 0});
    hand->DragTo({80, 0, 0}); // finger to the right: Next, which shows the previous banner
    // No frame has run since the drag: the index changes as the slide starts, and the next gesture
    // is accepted while the strip may still be moving.
    EXPECT_EQ(banner->indexCurrent, 2);
    hand->PressAt({0, 0, 0});
    hand->DragTo({-80, 0, 0});
    EXPECT_EQ(banner->indexCurrent, 0);
    hand->PressAt({0, 0, 0});
    hand->Release();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(banner->indexClick, 0);
}

TEST_F(BannerTest, LoadsStoresAndReusesBannersAndSurvivesBadOnes) {
    Fetches fetches;
    fetches.Install();
    Make(3);
    // Four URLs for three slots. The first ends in a plain file name. The second ends in a
    // parent-directory step and the third holds an escaped slash, so neither gives a usable file
    // name.
    std::vector<std::string> urls = {"http://127.0.0.1/a/one.png", "http://127.0.0.1/a/..",
                                     "http://127.0.0.1/a/bad%2F.png", "http://127.0.0.1/a/surplus.png"};
    banner->Init(urls);
    ASSERT_EQ(fetches.pending.size(), 3u) << "URLs beyond the slots are ignored";
    const std::string png = TestSupport::EncodedImageBytes(4, 2);
    // Answers are handled inside the callback, so the results can be checked without stepping a
    // frame.
    fetches.pending[0].second(png);
    fetches.pending[1].second(png);
    fetches.pending[2].second(std::nullopt); // failed
    EXPECT_TRUE(FileHelper::CheckFileExists("one.png"));
    int stored = 0;
    // Walks the whole data directory, so an image stored under an unexpected name or in a
    // subfolder is counted too.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dataDir()))
        stored += entry.path().extension() == ".png" ? 1 : 0;
    EXPECT_EQ(stored, 1) << "only the plain name is stored";
    // The second banner counts although its name kept it out of the store: showing an image does
    // not depend on saving it.
    EXPECT_EQ(banner->texBanners.size(), 2u);
    EXPECT_FALSE(banner->goLoadings[0]->activeSelf());
    EXPECT_TRUE(banner->goLoadings[2]->activeSelf()) << "a failed download keeps the loading look";
    // An image without a picture is made fully transparent, so only the loading object is seen in
    // that slot.
    EXPECT_EQ(banner->imgBanners[2]->color.a, 0);
    ASSERT_NE(banner->imgBanners[0]->sprite.get(), nullptr);
    EXPECT_EQ(banner->imgBanners[0]->sprite.get()->size(), glm::vec2(4, 2));
    // The bottom copy must carry the same sprite as slot 0, or the picture would change when a
    // wrap ends.
    EXPECT_EQ(banner->imgBannerFakeBottom->sprite.get(), banner->imgBanners[0]->sprite.get());

    // The same list again: nothing reloads or downloads.
    banner->Init(urls);
    // Nothing is ever removed from pending here, so 3 means no new request, not even for the slot
    // whose download failed.
    EXPECT_EQ(fetches.pending.size(), 3u);
    EXPECT_EQ(banner->texBanners.size(), 2u);

    // A new list: the stored banner comes from the file store, the rest are fetched; a late
    // answer for the old list is dropped.
    auto late = fetches.pending[2].second;
    fetches.pending.clear();
    banner->Init({"http://127.0.0.1/b/one.png", "http://127.0.0.1/b/two.png"});
    // The store goes by the last part of the URL: one.png was saved from folder a and now serves
    // the URL in folder b. Only two.png is requested.
    EXPECT_EQ(fetches.pending.size(), 1u);
    EXPECT_EQ(banner->texBanners.size(), 1u);
    late(png);
    // These bytes are a valid image, so the count stays at 1 because the answer belongs to the old
    // list, not because of its content.
    EXPECT_EQ(banner->texBanners.size(), 1u);

    // Garbage is not an image: the slot keeps loading, nothing is stored.
    fetches.pending[0].second(std::string("<html>not found</html>"));
    EXPECT_FALSE(FileHelper::CheckFileExists("two.png"));
    EXPECT_TRUE(banner->goLoadings[1]->activeSelf());

    // A stored file that no longer decodes is deleted and fetched again.
    ASSERT_TRUE(FileHelper::WriteTextToFile("three.png", "garbage"));
    fetches.pending.clear();
    banner->Init({"http://127.0.0.1/c/three.png"});
    // The broken file is already gone while the new download is still unanswered.
    EXPECT_FALSE(FileHelper::CheckFileExists("three.png"));
    EXPECT_EQ(fetches.pending.size(), 1u);

    // An empty list shows nothing and slides nowhere.
    banner->Init({});
    // With no banners there is nothing to wrap to, so neither direction may push the index to −1
    // or 1.
    banner->BtNextClickListener();
    banner->BtBackClickListener();
    Run(1);
    EXPECT_EQ(banner->indexCurrent, 0);
}

TEST_F(BannerTest, AutoSlideFollowsTheFirstDelayThenTheInterval) {
    Make(3);
    banner->delayFirst = 1;
    banner->Init(Urls(3));
    Run(1.05); // one frame, then the first delay
    EXPECT_EQ(banner->indexCurrent, 0);
    Frames(1);
    EXPECT_EQ(banner->indexCurrent, 1) << "countDown starts at 0: right after the delay";
    // After a slide the next one is due in 2.6 s, so 2.5 s must not be enough, while the 0.2 s
    // below brings the total to 2.7 s.
    Run(2.5); // countDownDefault − timeMove = 2.6 s
    EXPECT_EQ(banner->indexCurrent, 1);
    Run(0.2);
    EXPECT_EQ(banner->indexCurrent, 2);
    Engine::Time::SetTimeScale(0);
    // At normal speed ten seconds would cover several intervals, so an unchanged index shows that
    // the countdown stands still.
    Run(10);
    EXPECT_EQ(banner->indexCurrent, 2) << "scaled time";
}

TEST_F(SlidesTest, SliderOnlyForwardsClicksToTheCurrentItem) {
    // A bare component that counts its clicks is enough, since the slider reaches its items
    // through the interface.
    struct Item : IZuSlideItem {
        int clicks = 0;
        void BtItemClickListener() override { ++clicks; }
    };
    auto* root = Engine::GameObject::Create("Slider");
    root->SetActive(false);
    auto* slider = root->AddComponent<ZuSlider>();
    auto* hand = root->AddComponent<ZuHandAction>();
    slider->zuHandAction = hand;
    auto* a = Engine::GameObject::Create("A", root->transform())->AddComponent<Item>();
    auto* b = Engine::GameObject::Create("B", root->transform())->AddComponent<Item>();
    slider->items = {Engine::Ref<IZuSlideItem>(a), Engine::Ref<IZuSlideItem>(b)};
    root->SetActive(true);
    slider->Init({});
    // This swipe is never released. The next press has to start a new gesture, whose quick release
    // then counts as a click.
    hand->PressAt({0, 0, 0});
    hand->DragTo({100, 0, 0});
    EXPECT_EQ(slider->indexCurrent, 0) << "items do not move";
    hand->PressAt({0, 0, 0});
    hand->Release();
    EXPECT_EQ(a->clicks, 1);
    EXPECT_EQ(b->clicks, 0);
    slider->indexCurrent = 7; // out of range: nothing
    hand->PressAt({0, 0, 0});
    hand->Release();
    // Still the single click from before: an index of 7 with two items must reach neither of them.
    EXPECT_EQ(a->clicks + b->clicks, 1);
}

// --- button looks and tabs ---

class TabsTest : public SlidesTest {
protected:
    const Engine::Color kRed{1, 0, 0, 1}, kGrey{0.5f, 0.5f, 0.5f, 1}, kBlue{0, 0, 1, 1}, kWhite{1, 1, 1, 1};

    // Builds a button with a red face and a white label, whose disabled look is a grey face and a
    // blue label. One object is meant for each state, On and Off.
    ZuButton* MakeButton(const std::string& name, Engine::Transform* parent, float x) {
        auto* go = Engine::GameObject::CreateWith<Engine::RectTransform>(name, parent);
        go->transform()->SetLocalPosition({x, 0, 0});
        go->SetActive(false);
        auto* face = go->AddComponent<Engine::Image>();
        face->color = kRed;
        auto* label = Engine::GameObject::CreateWith<Engine::RectTransform>("Label", go->transform())
                          ->AddComponent<Engine::Text>();
        label->text = "BUY";
        label->color = kWhite;
        auto* button = go->AddComponent<ZuButton>();
        button->imageAll = {Engine::Ref<Engine::Image>(face)};
        button->textAll = {Engine::Ref<Engine::Text>(label)};
        button->colorImageAll = {kGrey};
        button->colorTextAll = {kBlue};
        button->valueTextAll = {}; // the label's text is left alone
        button->goActives = {Engine::Ref<Engine::GameObject>(
            Engine::GameObject::CreateWith<Engine::RectTransform>("On", go->transform()))};
        button->goInActives = {Engine::Ref<Engine::GameObject>(
            Engine::GameObject::CreateWith<Engine::RectTransform>("Off", go->transform()))};
        // The colours and the label text must be set before this step, because they are what the
        // button records as its normal look.
        go->SetActive(true);
        return button;
    }
};

TEST_F(TabsTest, ButtonSwitchesBetweenItsRecordedAndItsDisabledLook) {
    ZuButton* b = MakeButton("Bt", nullptr, 0);
    auto* face = b->imageAll[0].Get();
    auto* label = b->textAll[0].Get();
    // No call has changed the button yet, so the normal look is already recorded once the button
    // is active.
    EXPECT_EQ(b->baseColorImageAll, std::vector<Engine::Color>{kRed});
    EXPECT_EQ(b->baseValueTextAll, std::vector<std::string>{"BUY"});
    b->ZuInteractable(false);
    EXPECT_FALSE(b->interactable);
    EXPECT_EQ(face->color, kGrey);
    EXPECT_EQ(label->color, kBlue);
    EXPECT_EQ(label->text, "BUY") << "no disabled text given: left alone";
    EXPECT_FALSE(b->goActives[0]->activeSelf());
    EXPECT_TRUE(b->goInActives[0]->activeSelf());
    b->ZuInteractable(true);
    EXPECT_EQ(face->color, kRed);
    EXPECT_EQ(label->color, kWhite);
    EXPECT_TRUE(b->goActives[0]->activeSelf());
    EXPECT_FALSE(b->goInActives[0]->activeSelf());
    // Changed behind its back: the same value does nothing, OnInteractableChanged catches up.
    b->interactable = false;
    b->ZuInteractable(false);
    EXPECT_EQ(face->color, kRed);
    b->OnInteractableChanged();
    EXPECT_EQ(face->color, kGrey);
}

TEST_F(TabsTest, TabStripSlidesTheMarkerBlendsTheLabelsAndIgnoresTheCurrentTab) {
    auto* strip = Engine::GameObject::CreateWith<Engine::RectTransform>("Tabs");
    strip->SetActive(false);
    auto* tabs = strip->AddComponent<ZuButtonSlide>();
    auto* marker = Engine::GameObject::CreateWith<Engine::RectTransform>("Marker", strip->transform());
    tabs->goSelected = marker;
    for (int i = 0; i < 3; ++i) {
        // Tabs stand at x = 0, 200 and 400, which are also the places where the marker must come
        // to rest.
        ZuButton* b = MakeButton("Tab" + std::to_string(i), strip->transform(), 200.0f * i);
        tabs->buttons.emplace_back(b);
        // The strip and the button both colour this same label. Blue is the selected as well as
        // the disabled colour, and white the normal one in both, so the two agree on the final
        // look.
        tabs->txtButtons.emplace_back(b->textAll[0].Get());
    }
    tabs->cTextNormal = kWhite;
    tabs->cTextSelected = kBlue;
    tabs->timeChange = 0.4f;
    tabs->scaleSelected = true;
    tabs->scaleTarget = 1.2f;
    strip->SetActive(true);
    int changes = 0;
    tabs->OnTabChange.AddListener([&] { ++changes; });

    tabs->Init(0);
    EXPECT_EQ(marker->transform()->localPosition().x, 0);
    EXPECT_EQ(tabs->buttons[0]->imageAll[0]->color, kGrey) << "the current tab shows the disabled look";
    EXPECT_EQ(tabs->buttons[1]->imageAll[0]->color, kRed);
    EXPECT_EQ(tabs->txtButtons[0]->color, kBlue);

    tabs->ButtonSelectedClickListener(0);
    // The listener was added before Init, so this also shows that Init itself reports no change.
    EXPECT_EQ(changes, 0) << "the current tab does nothing";

    Engine::Time::SetTimeScale(0); // tabs move over a paused game
    tabs->ButtonSelectedClickListener(2);
    EXPECT_EQ(changes, 1);
    Frames(2); // halfway
    const float x = marker->transform()->localPosition().x;
    // Between 0 and 400 the middle is 200, and the wide bounds leave room for easing. The label
    // goes from white to blue, so its red falls from 1 to 0 and is checked around the middle in
    // the same way.
    EXPECT_GT(x, 100);
    EXPECT_LT(x, 400);
    const Engine::Color mid = tabs->txtButtons[2]->color;
    EXPECT_GT(mid.r, 0.2f);
    EXPECT_LT(mid.r, 0.8f);
    // Five frames in all outlast the 0.4 s change, so exact end values can be expected.
    Frames(3);
    EXPECT_FLOAT_EQ(marker->transform()->localPosition().x, 400);
    EXPECT_EQ(tabs->txtButtons[2]->color, kBlue);
    EXPECT_EQ(tabs->txtButtons[0]->color, kWhite);
    EXPECT_EQ(tabs->buttons[0]->imageAll[0]->color, kRed);
    EXPECT_EQ(tabs->buttons[2]->imageAll[0]->color, kGrey);
    EXPECT_FLOAT_EQ(tabs->buttons[2]->transform()->localScale().x, 1.2f);
    EXPECT_FLOAT_EQ(tabs->buttons[0]->transform()->localScale().x, 1.0f);

    tabs->SetNone(false);
    // No frame is stepped after SetNone: the marker, the button look and the scale are all reset
    // at once.
    EXPECT_EQ(tabs->currentIndex, -1);
    EXPECT_FALSE(marker->activeSelf());
    EXPECT_EQ(tabs->buttons[2]->imageAll[0]->color, kRed);
    EXPECT_FLOAT_EQ(tabs->buttons[2]->transform()->localScale().x, 1.0f);
}

// --- progress ---

TEST_F(SlidesTest, ProgressTextAndFill) {
    // The text is rounded to a whole percent, so 75.4 reads 75% and 75.5 reads 76%. NaN and
    // infinity are shown as 0.
    const struct {
        float percent;
        const char* text;
    } cases[] = {{0, "0%"}, {75.4f, "75%"}, {75.5f, "76%"}, {100, "100%"}, {NAN, "0%"}, {INFINITY, "0%"}};
    auto* go = Engine::GameObject::CreateWith<Engine::RectTransform>("Bar");
    auto* bar = go->AddComponent<ZuProgressBar>();
    bar->imgProgress = go->AddComponent<Engine::Image>();
    bar->txtProgress =
        Engine::GameObject::CreateWith<Engine::RectTransform>("Txt", go->transform())->AddComponent<Engine::Text>();
    for (const auto& c : cases) {
        bar->SetProgress(c.percent);
        EXPECT_EQ(bar->txtProgress->text, c.text) << c.percent;
        // The fill keeps the fraction the text drops: 75.4 fills 0.754 of the bar.
        EXPECT_FLOAT_EQ(bar->imgProgress->fillAmount, std::isfinite(c.percent) ? c.percent / 100 : 0) << c.percent;
    }
}

TEST_F(SlidesTest, FakeProgressCreepsToAHundredOverTheMissingShare) {
    auto* go = Engine::GameObject::CreateWith<Engine::RectTransform>("Bar");
    // Neither an image nor a text is set here, so the bar has to keep its percentage without them.
    auto* bar = go->AddComponent<ZuProgressBar>();
    bar->SetProgress(50);
    Engine::Time::SetTimeScale(0);
    // The given time is for a whole bar: 2 s · (100 − 50) / 100 = 1 s. Half a second in, 25 of the
    // missing 50 are added, which gives 75. The time scale is 0, so this runs on real time.
    bar->RunFakeProgress(2); // half missing: 1 s
    Run(0.5);
    EXPECT_NEAR(bar->currentPercent, 75, 0.5f);
    Run(0.6);
    EXPECT_FLOAT_EQ(bar->currentPercent, 100);
    bar->RunFakeProgress(2); // full: restarts from 99
    EXPECT_FLOAT_EQ(bar->currentPercent, 99);
    bar->StopFakeProgress();
    // From 99 only a hundredth is missing, 0.02 s of the 2 s, so a run that was not stopped would
    // long have reached 100.
    Run(1);
    EXPECT_FLOAT_EQ(bar->currentPercent, 99);
}

} // namespace
} // namespace ZuSdk
