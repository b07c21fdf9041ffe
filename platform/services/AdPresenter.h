#pragma once
// IAdPresenter: draws the simulated full-screen ad over everything and reports what the player
// did. The simulated mediation SDK owns the ad's state (countdown, close, reward); a presenter
// only shows that state and passes on the player's taps.
//
// The SDK calls Open once per shown ad, Update every frame while it is up (the returned action
// is the player's since the last call) and Close when it ends. A presenter never calls back
// into the SDK.

#include "platform/services/AdMediation.h"

#include <string>

namespace Engine {

struct AdView {
    AdFormat format = AdFormat::Interstitial;
    std::string adUnitId;
    std::string placement;
    float secondsLeft = 0; // countdown to the close button, real seconds
    bool canClose = false; // the close button is shown
};

enum class AdPresenterAction { None = 0, Close = 1, Click = 2 };

class IAdPresenter {
public:
    virtual ~IAdPresenter() = default;
    virtual void Open(const AdView& view) = 0;
    virtual AdPresenterAction Update(const AdView& view) = 0;
    virtual void Close() = 0;
};

// Draws nothing. Used by tests and headless runs: it remembers the view for dumps and, when
// `closeWhenAllowed`, presses close as soon as the countdown allows it, as a patient player.
class HeadlessAdPresenter final : public IAdPresenter {
public:
    explicit HeadlessAdPresenter(bool closeWhenAllowed = true) : closeWhenAllowed_(closeWhenAllowed) {}

    void Open(const AdView& view) override;
    AdPresenterAction Update(const AdView& view) override;
    void Close() override;

    bool open() const { return open_; }
    const AdView& view() const { return view_; }
    int opened() const { return opened_; }
    // Queues a tap for the next Update (tests).
    void Press(AdPresenterAction action) { pressed_ = action; }

private:
    bool closeWhenAllowed_;
    bool open_ = false;
    int opened_ = 0;
    AdView view_;
    AdPresenterAction pressed_ = AdPresenterAction::None;
};

} // namespace Engine
