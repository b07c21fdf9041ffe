#pragma once
// UiAdPresenter: the drawn full-screen test ad of the simulated mediation SDK, built from UI
// components on a screen canvas above everything else (kSortingOrder):
//   - a darkened backdrop over the whole screen that catches every ray, so nothing below can
//     be pressed, whatever InputBlock says;
//   - a card with the "TEST AD" title, the ad's format and placement, a click-through area,
//     a countdown badge of the whole seconds left and the close button, shown once the view
//     allows closing.
// It follows the IAdPresenter contract: it shows the AdView it is given and reports the
// player's last tap (Close or Click) from the next Update; it never calls the SDK. Its canvas's
// raycaster ignores the InputBlock that the SDK raises, so its own buttons stay pressable.
//
// The canvas is created by Open (kept across scene loads), deactivated and destroyed by Close,
// and re-created by Update if something destroyed it meanwhile. Main thread only, with a
// runtime.
//
// This lives in platform/adview, above both platform/ui (what it is drawn with) and
// platform/services (the interface it implements), which must not see each other.

#include "platform/engine/Ref.h"
#include "platform/services/AdPresenter.h"

#include <memory>
#include <string>

namespace Engine {

class Button;
class GameObject;
class Text;

class UiAdPresenter final : public IAdPresenter {
public:
    static constexpr int kSortingOrder = 32000;
    static constexpr const char* kCanvasName = "TestAdCanvas";

    UiAdPresenter();
    UiAdPresenter(const UiAdPresenter&) = delete;
    UiAdPresenter& operator=(const UiAdPresenter&) = delete;
    ~UiAdPresenter() override;

    void Open(const AdView& view) override;
    AdPresenterAction Update(const AdView& view) override;
    void Close() override;

    // The canvas object while an ad is up, else null. Valid within the frame.
    GameObject* canvas() const;
    // The texts as shown (tests and dumps).
    std::string countdownText() const;
    std::string statusText() const;
    bool closeShown() const;

    // Title of the format as the card shows it ("Interstitial", "Rewarded video", …).
    static const char* FormatTitle(AdFormat format);
    // Whole seconds left as shown on the badge: rounded up, so "1" shows until the very end.
    static int SecondsShown(float secondsLeft);

private:
    struct Widgets {
        Ref<GameObject> root;
        Ref<Text> format, placement, countdown, status;
        Ref<GameObject> countdownBadge;
        Ref<GameObject> close;
    };

    void Build();
    void Apply(const AdView& view);
    void Teardown();

    Widgets w_;
    // Shared with the button listeners, which may outlive this presenter until the canvas is
    // freed at the end of the frame.
    std::shared_ptr<AdPresenterAction> pressed_ = std::make_shared<AdPresenterAction>(AdPresenterAction::None);
    bool open_ = false;
    AdView view_;
};

} // namespace Engine
