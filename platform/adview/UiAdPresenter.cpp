/*
 * Builds a full-screen ad card from UI objects, refreshes it from the AdView passed in and hands
 * the player's tap back by polling. Open and Update both end in Apply, and either one builds the
 * canvas first if none is alive. The button listeners only write the shared pressed_ value, which
 * the next Update takes and resets. A reported Close action does not take the card down; that
 * happens when the caller calls Close or destroys the presenter.
 */
#include "platform/adview/UiAdPresenter.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/render/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ShapeGraphic.h"
#include "platform/ui/Text.h"

#include <cmath>

namespace Engine {
namespace {

// Reference canvas units (portrait 1080×1920); the card fits inside the reference rectangle,
// which the scaler keeps on screen at every shape.
constexpr glm::vec2 kReference{1080, 1920};
constexpr glm::vec2 kCardSize{920, 1360};

constexpr Color kInk{0.16f, 0.12f, 0.09f, 1};
constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kOutline{0.1f, 0.08f, 0.06f, 1};

// Portrait screens up to 16:9 match the height, longer ones the width, as the game's layers do.
float MatchFor(glm::vec2 screen) { return screen.x > 0 && screen.y / screen.x > 1.78f ? 0.0f : 1.0f; }

// The cast is unchecked, so `go` must have been created with a RectTransform, as the helpers below
// do.
RectTransform* Rect(GameObject* go) { return static_cast<RectTransform*>(go->transform()); }

// A child centred at `center` (canvas units from the parent's centre).
GameObject* NewRect(const char* name, GameObject* parent, glm::vec2 center, glm::vec2 size) {
    GameObject* go = GameObject::CreateWith<RectTransform>(name, parent->transform());
    RectTransform* rt = Rect(go);
    rt->sizeDelta = size;
    rt->SetAnchoredPosition(center);
    return go;
}

// A child stretched over its parent's whole rectangle.
GameObject* NewStretched(const char* name, GameObject* parent) {
    GameObject* go = GameObject::CreateWith<RectTransform>(name, parent->transform());
    RectTransform* rt = Rect(go);
    rt->anchorMin = {0, 0};
    rt->anchorMax = {1, 1};
    // With the anchors on the parent's corners, a zero sizeDelta leaves neither margin nor
    // overhang.
    rt->sizeDelta = {0, 0};
    rt->SetAnchoredPosition({0, 0});
    return go;
}

// Only the card and the creative pass `raycast` as true; the ribbon, the sun and the badge are
// decoration and must not take taps meant for what lies behind them.
ShapeGraphic* AddShape(GameObject* go, ShapeKind kind, Color fill, Color bottom, float radius, float outline,
                       bool raycast) {
    auto* g = go->AddComponent<ShapeGraphic>();
    g->shape = kind;
    // The qualified name makes sure that ShapeStyle's own member is written, whichever other
    // `color` the graphic may inherit.
    g->ShapeStyle::color = fill;
    g->gradient = true;
    g->colorBottom = bottom;
    g->cornerRadius = radius;
    g->outlineWidth = outline;
    g->outlineColor = kOutline;
    g->raycastTarget = raycast;
    return g;
}

// The text is left to the caller: fixed labels write it straight away, and the changing ones
// receive theirs in Apply.
Text* AddLabel(GameObject* parent, const char* name, glm::vec2 center, glm::vec2 size, float fontSize, bool bold,
               Color color, float outline = 0) {
    auto* t = NewRect(name, parent, center, size)->AddComponent<Text>();
    t->fontSize = fontSize;
    t->bold = bold;
    t->color = color;
    t->outlineWidth = outline;
    t->outlineColor = kOutline;
    return t;
}

// A null reference is skipped, so Apply can go on with whatever widgets still exist.
void SetText(const Ref<Text>& ref, std::string text) {
    if (Text* t = ref.Get()) t->SetText(std::move(text));
}

std::string TextOf(const Ref<Text>& ref) {
    const Text* t = ref.Get();
    return t ? t->text : std::string();
}

} // namespace

const char* UiAdPresenter::FormatTitle(AdFormat format) {
    switch (format) {
        case AdFormat::Interstitial: return "Interstitial";
        case AdFormat::Rewarded: return "Rewarded video";
        case AdFormat::AppOpen: return "App open";
        case AdFormat::Banner: return "Banner";
    }
    // Reached only by a value outside the four cases above.
    return "Ad";
}

int UiAdPresenter::SecondsShown(float secondsLeft) {
    if (!(secondsLeft > 0)) return 0; // also NaN
    // 4.2 shows as 5 and 0.01 as 1. The cap at one million comes before the cast, because
    // converting a float too large for int is undefined.
    return static_cast<int>(std::ceil(std::min(secondsLeft, 1e6f)));
}

UiAdPresenter::UiAdPresenter() = default;

UiAdPresenter::~UiAdPresenter() { Teardown(); }

// Discards a tap left over from an earlier ad, and reuses the canvas if it is still alive.
void UiAdPresenter::Open(const AdView& view) {
    open_ = true;
    *pressed_ = AdPresenterAction::None;
    if (!w_.root) Build();
    Apply(view);
}

AdPresenterAction UiAdPresenter::Update(const AdView& view) {
    if (!open_) return AdPresenterAction::None;
    if (!w_.root) {
        // Something destroyed the canvas (a test, a stray DestroyAll): the ad is still up, and
        // the player needs its close button.
        Log::Warning("Test ad canvas was destroyed while the ad was up; building it again");
        // The new buttons share the same pressed_, so a tap made just before the canvas was lost
        // is still returned below.
        Build();
    }
    // Taken and reset together, so one tap is reported once. If Click and Close both arrive
    // between two updates, the later one wins.
    const AdPresenterAction action = *pressed_;
    *pressed_ = AdPresenterAction::None;
    Apply(view);
    return action;
}

// A tap that Update has not taken yet is dropped. A second call finds no root and destroys
// nothing.
void UiAdPresenter::Close() {
    open_ = false;
    *pressed_ = AdPresenterAction::None;
    Teardown();
}

GameObject* UiAdPresenter::canvas() const { return open_ ? w_.root.Get() : nullptr; }
std::string UiAdPresenter::countdownText() const { return TextOf(w_.countdown); }
std::string UiAdPresenter::statusText() const { return TextOf(w_.status); }

// Looks at the whole hierarchy, so a close button under a deactivated canvas counts as not shown.
bool UiAdPresenter::closeShown() const {
    const GameObject* close = w_.close.Get();
    return close && close->activeInHierarchy();
}

void UiAdPresenter::Teardown() {
    // Deactivated at once, so that for the rest of this frame it neither draws nor takes rays;
    // freed at the end of the frame like any object.
    if (GameObject* root = w_.root.Get(); root && Runtime::Current()) {
        root->SetActive(false);
        Destroy(root);
    }
    // Dropping the references makes the next Open build a fresh canvas, even while the old objects
    // wait for the end of the frame. It also happens when there is no runtime left to destroy them
    // with.
    w_ = Widgets{};
}

void UiAdPresenter::Apply(const AdView& view) {
    view_ = view;
    // Worked out again on each call, so turning or resizing the screen while the ad is up takes
    // effect. 1080 by 1920 has a ratio of about 1.778 and matches the height (1); 1080 by 2400 has
    // 2.22 and matches the width (0).
    if (GameObject* root = w_.root.Get())
        if (auto* scaler = root->GetComponent<CanvasScaler>()) scaler->matchWidthOrHeight = MatchFor(Screen::size());
    const bool rewarded = view.format == AdFormat::Rewarded;
    SetText(w_.format, FormatTitle(view.format));
    SetText(w_.placement, view.placement.empty() ? "Placement: none" : "Placement: " + view.placement);
    // The badge and the status line use this same rounded number, so they cannot disagree.
    const int seconds = SecondsShown(view.secondsLeft);
    SetText(w_.countdown, std::to_string(seconds));
    if (view.canClose)
        SetText(w_.status, rewarded ? "Reward earned! Close the ad to collect it" : "You can close the ad now");
    else
        SetText(w_.status, (rewarded ? "Reward in " : "You can close the ad in ") + std::to_string(seconds) + " s");
    // Badge and close button swap on canClose alone; secondsLeft reaching zero does not reveal the
    // button by itself.
    if (GameObject* badge = w_.countdownBadge.Get()) badge->SetActive(!view.canClose);
    if (GameObject* close = w_.close.Get()) close->SetActive(view.canClose);
}

// Creates the whole object tree and stores the references that Apply needs. The changing texts are
// not filled in here, so both callers run Apply straight afterwards.
void UiAdPresenter::Build() {
    GameObject* root = GameObject::CreateWith<RectTransform>(kCanvasName);
    DontDestroyOnLoad(root);
    auto* canvas = root->AddComponent<Canvas>();
    canvas->renderMode = RenderMode::ScreenSpaceOverlay;
    canvas->sortingOrder = kSortingOrder;
    auto* scaler = root->AddComponent<CanvasScaler>();
    scaler->referenceResolution = kReference;
    scaler->matchWidthOrHeight = MatchFor(Screen::size());
    root->AddComponent<GraphicRaycaster>()->ignoresInputBlock = true;

    // Catches every ray on the screen: a tap beside the card is swallowed, not passed below.
    auto* backdrop = NewStretched("Backdrop", root)->AddComponent<Image>();
    backdrop->color = Color{0.02f, 0.03f, 0.05f, 0.82f};
    backdrop->raycastTarget = true;

    GameObject* card = NewRect("Card", root, {0, 0}, kCardSize);
    {
        ShapeGraphic* g = AddShape(card, ShapeKind::RoundedRect, Color{1.0f, 0.97f, 0.88f, 1},
                                   Color{0.94f, 0.86f, 0.7f, 1}, 56, 12, true);
        g->dropOffset = {0, -16};
        g->dropColor = Color{0, 0, 0, 0.45f};
    }
    // Half the card's height, 680. Positions count from the card's centre, so the ribbon, 140 tall
    // and centred at 670, sticks out 60 above the card's edge.
    const float top = kCardSize.y / 2;

    GameObject* ribbon = NewRect("Title", card, {0, top - 10}, {560, 140});
    AddShape(ribbon, ShapeKind::RoundedRect, Color{1.0f, 0.62f, 0.18f, 1}, Color{0.9f, 0.4f, 0.1f, 1}, 40, 10, false)
        ->dropOffset = {0, -10};
    AddLabel(ribbon, "Label", {0, 4}, {500, 110}, 72, true, kWhite, 6)->text = "TEST AD";

    Text* format = AddLabel(card, "Format", {0, top - 160}, {760, 80}, 58, true, kInk);
    Text* placement = AddLabel(card, "Placement", {0, top - 230}, {760, 60}, 38, false, kInk);

    // The click-through area: the advertiser's creative.
    GameObject* creative = NewRect("Creative", card, {0, 30}, {800, 760});
    // Covers y from -350 to 410 on the card. The placement line above ends at 420, so there are
    // only 10 units to spare before the two overlap.
    AddShape(creative, ShapeKind::RoundedRect, Color{0.36f, 0.75f, 0.95f, 1}, Color{0.16f, 0.45f, 0.8f, 1}, 36, 10,
             true);
    auto* visit = creative->AddComponent<Button>();
    // The creative stays still when pressed, unlike the close button with its offset of -6.
    visit->pressedOffset = {0, 0};
    {
        // The listener must capture this local copy: naming pressed_ inside the lambda would
        // capture `this`, which may be gone when a late press arrives.
        std::shared_ptr<AdPresenterAction> pressed = pressed_;
        visit->onClick.AddListener([pressed] { *pressed = AdPresenterAction::Click; });
    }
    GameObject* sun = NewRect("Sun", creative, {0, 70}, {420, 420});
    AddShape(sun, ShapeKind::Ellipse, Color{1.0f, 0.92f, 0.55f, 1}, Color{1.0f, 0.78f, 0.3f, 1}, 0, 0, false);
    auto* icon = NewRect("Icon", creative, {0, 80}, {400, 400})->AddComponent<Image>();
    icon->sprite = SpriteRef(std::string("Icons/Char/2011"));
    icon->preserveAspect = true;
    // Keeps the icon from taking the ray in front of the creative's button.
    icon->raycastTarget = false;
    AddLabel(creative, "Headline", {0, -200}, {720, 80}, 54, true, kWhite, 5)->text = "This is a test ad";
    AddLabel(creative, "Hint", {0, -290}, {720, 60}, 38, false, kWhite, 3)->text = "Tap here to visit the advertiser";

    Text* status = AddLabel(card, "Status", {0, -top + 150}, {820, 70}, 42, true, kInk);

    // The countdown badge and the close button share the card's upper-right corner: one
    // replaces the other when the countdown ends.
    const glm::vec2 corner{kCardSize.x / 2 - 90, top - 90};
    // The corner works out as {370, 590}, so a 130-unit square leaves 25 units to the card's top
    // and right edges.
    GameObject* badge = NewRect("Countdown", card, corner, {130, 130});
    AddShape(badge, ShapeKind::Ellipse, Color{0.2f, 0.2f, 0.24f, 0.92f}, Color{0.1f, 0.1f, 0.12f, 0.92f}, 0, 8, false);
    Text* countdown = AddLabel(badge, "Seconds", {0, 0}, {110, 110}, 64, true, kWhite, 4);

    GameObject* close = NewRect("Close", card, corner, {130, 130});
    auto* closeImage = close->AddComponent<Image>();
    closeImage->sprite = SpriteRef(std::string("UI/Close"));
    closeImage->preserveAspect = true;
    auto* closeButton = close->AddComponent<Button>();
    closeButton->pressedMove = Rect(close);
    closeButton->pressedOffset = {0, -6};
    {
        std::shared_ptr<AdPresenterAction> pressed = pressed_;
        closeButton->onClick.AddListener([pressed] { *pressed = AdPresenterAction::Close; });
    }
    // Starts hidden while the badge starts active, so the two do not overlap even before the first
    // Apply.
    close->SetActive(false);

    // Open and Update test only `root` to decide whether to build, so the other references have to
    // be set together with it.
    w_.root = root;
    w_.format = format;
    w_.placement = placement;
    w_.countdown = countdown;
    w_.status = status;
    w_.countdownBadge = badge;
    w_.close = close;
}

} // namespace Engine
