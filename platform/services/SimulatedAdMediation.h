#pragma once
// SimulatedAdMediation: the desktop and test stand-in for the ad mediation SDK.
//
// - Initialize answers Initialized after `initSeconds`. An empty key is refused (logged, never
//   initialised); the key itself is never logged.
// - Load: after `loadSeconds` the unit fills with probability `fillRate` (per unit with
//   SetFillRate) and reports Loaded, else LoadFailed with NoFill. All delays are real
//   (unscaled) seconds: the game may be paused meanwhile.
// - Show of a full-screen ad: Displayed and RevenuePaid, then the ad is up over everything: the
//   game's time scale is held at 0 (TimeScaleHold) and its input blocked (InputBlock) until
//   the ad ends. The close button appears after `countdownSeconds`; closing then ends an ad
//   normally (a rewarded one with Reward, then Hidden). The presenter (HeadlessAdPresenter
//   unless SetPresenter gives another) shows the state and reports the player's taps.
// - Scripted outcomes (tests, the automation command `ads grant|decline|fail`) decide the
//   ad that is up, or else the next full-screen show: Grant ends it as if watched to the end
//   (Reward for a rewarded ad), Decline closes it early (no reward), Fail makes it fail to
//   display (DisplayFailed, no Hidden).
// - Banners load like the other formats and report RevenuePaid each time they are shown loaded.
// Main thread only; ticked by the service host (Services.h).

#include "platform/services/AdMediation.h"
#include "platform/services/AdPresenter.h"
#include "platform/services/FrameService.h"
#include "platform/engine/InputBlock.h"
#include "platform/services/TimeScaleHold.h"

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace Engine {

struct SimulatedAdOptions {
    float initSeconds = 0.5f;
    float loadSeconds = 1.0f;
    float fillRate = 1.0f;               // 0..1, for units without their own
    float countdownSeconds = 5.0f;       // until the close button of a full-screen ad
    double revenuePerImpression = 0.002; // US dollars
    uint32_t seed = 1;                   // fill draws
};

enum class AdOutcome { Grant = 0, Decline = 1, Fail = 2 };

class SimulatedAdMediation final : public IAdMediation, public IFrameService {
public:
    static constexpr const char* kNetworkName = "SimulatedNetwork";

    explicit SimulatedAdMediation(SimulatedAdOptions options = {});
    ~SimulatedAdMediation() override;

    int AddListener(AdListener listener) override;
    void RemoveListener(int token) override;
    void Initialize(const std::string& sdkKey) override;
    bool IsInitialized() const override { return initialized_; }
    std::string PlatformName() const override { return "SimulatedMediation"; }
    void Load(AdFormat format, const std::string& adUnitId) override;
    bool IsReady(AdFormat format, const std::string& adUnitId) const override;
    void Show(AdFormat format, const std::string& adUnitId, const std::string& placement) override;
    void CreateBanner(const std::string& adUnitId, BannerPlacement placement) override;
    void SetBannerBackgroundColor(const std::string& adUnitId, AdColor color) override;
    void ShowBanner(const std::string& adUnitId) override;
    void HideBanner(const std::string& adUnitId) override;

    void OnFrameStart() override;
    void OnFrameEnd() override;

    // --- stand-in controls ---
    void SetFillRate(const std::string& adUnitId, float rate);
    void Script(AdOutcome outcome);
    size_t ScriptedCount() const { return scripted_.size(); }
    // nullptr restores the headless presenter.
    void SetPresenter(std::unique_ptr<IAdPresenter> presenter);
    IAdPresenter& presenter() { return *presenter_; }

    bool IsShowing() const { return showing_.has_value(); }
    // The ad that is up, for dumps and the drawn presenter.
    std::optional<AdView> CurrentView() const;
    bool IsBannerShown(const std::string& adUnitId) const;
    const SimulatedAdOptions& options() const { return options_; }

private:
    struct Unit {
        bool loading = false;
        bool ready = false;
        float left = 0;
    };
    struct Banner {
        BannerPlacement placement = BannerPlacement::BottomCenter;
        AdColor color;
        Unit unit;
        bool shown = false;
    };
    struct Showing {
        AdFormat format;
        std::string adUnitId;
        std::string placement;
        float elapsed = 0;
    };

    void Emit(AdEvent event);
    void Dispatch();
    bool Fills(const std::string& adUnitId);
    void AdvanceLoads(float dt);
    void AdvanceShow(float dt);
    void EndShow(bool rewardEarned);
    void FailShow(AdFormat format, const std::string& adUnitId, const std::string& placement, AdErrorCode code);
    AdView ViewOf(const Showing& s) const;

    SimulatedAdOptions options_;
    std::mt19937 rng_;
    std::vector<std::pair<int, AdListener>> listeners_;
    int nextToken_ = 1;
    std::vector<AdEvent> events_;
    bool initializing_ = false;
    bool initialized_ = false;
    float initLeft_ = 0;
    std::map<std::pair<AdFormat, std::string>, Unit> units_;
    std::map<std::string, Banner> banners_;
    std::map<std::string, float> fillRates_;
    std::deque<AdOutcome> scripted_;
    std::optional<Showing> showing_;
    std::unique_ptr<IAdPresenter> presenter_;
    TimeScaleHold pause_;
    InputBlock input_;
};

} // namespace Engine
