/*
 * Turns the mediation SDK's events into loads, retries and closing callbacks for the configured ad
 * units. The constructor registers a listener and starts the SDK; its Initialized event triggers
 * the first loads and creates the banners. From then on OnEvent routes events by format, while the
 * Show methods store a callback that a later Hidden or DisplayFailed event takes out and runs. The
 * service is held weakly, so each use locks it first and copes with its absence.
 */
#include "sdk/MediationAdsManager.h"

#include "platform/engine/Log.h"
#include "platform/services/Services.h"
#include "platform/tween/Tween.h"
#include "sdk/AnalyticsManager.h"
#include "sdk/KelvoAppOpenManager.h"
#include "sdk/KelvoConfig.h"

#include <algorithm>
#include <cmath>

namespace Kelvo {
namespace {

using Engine::AdEventType;
using Engine::AdFormat;

// Gives the unit that Load requests for a format. Banner falls through to the bottom unit; the top
// banner is addressed by its own id in InitBanners.
const std::string& UnitOf(AdFormat format) {
    const KelvoConfig& c = KelvoConfig::CONFIG;
    switch (format) {
        case AdFormat::Interstitial: return c.mediationInterstitial;
        case AdFormat::Rewarded: return c.mediationRewarded;
        case AdFormat::AppOpen: return c.mediationAppOpen;
        case AdFormat::Banner: break;
    }
    return c.mediationBannerBottom;
}

// Empties the slot before the caller runs the callback, so a callback that starts another show can
// store a new one without it being wiped afterwards. The explicit null is needed because a
// moved-from std::function has an unspecified value.
template <class F>
F Take(F& slot) {
    F taken = std::move(slot);
    slot = nullptr;
    return taken;
}

void Debug(const std::string& line) { Engine::Log::Debug(line); }

} // namespace

// Clamps the exponent to 0 through 6: three failures give 8 seconds, nine give 64, and zero or a
// negative count gives 1.
float MediationAdsManager::RetryDelay(int failures) {
    return std::pow(2.0f, static_cast<float>(std::min(6, std::max(0, failures))));
}

MediationAdsManager::MediationAdsManager() {
    const KelvoConfig& c = KelvoConfig::CONFIG;
    // Set before the service check, so the flags reflect the configuration even when mediation is
    // unavailable.
    hasTopBanner = !c.mediationBannerTop.empty();
    hasBottomBanner = !c.mediationBannerBottom.empty();
    auto mediation = Engine::Services::AdMediation();
    if (!mediation) {
        Engine::Log::Error("Ad mediation SDK unavailable; no ads will load");
        return;
    }
    mediation_ = mediation;
    // Registered before Initialize, so the Initialized event that starts all loading cannot be
    // missed, even if it is raised during that call.
    listener_ = mediation->AddListener([this](const Engine::AdEvent& e) { OnEvent(e); });
    mediation->Initialize(c.mediationSdkKey);
}

// The timers and the listener capture `this`, so they must be gone before the object is. If the
// service has already been destroyed, there is no listener left to remove.
MediationAdsManager::~MediationAdsManager() {
    _tweenInterstitial.Cancel();
    _tweenRewardedVideo.Cancel();
    if (auto m = mediation_.lock()) m->RemoveListener(listener_);
}

void MediationAdsManager::Load(AdFormat format) {
    auto m = mediation_.lock();
    if (!m) return;
    Debug(std::string("Ads: loading ") + Engine::ToString(format));
    m->Load(format, UnitOf(format));
}

// Cancels the previous timer first, so a format has at most one reload pending. The timer ignores
// the time scale and therefore keeps running while the game is paused. Its handle must be a member
// that the destructor cancels, because the call uses `this`.
void MediationAdsManager::ScheduleReload(AdFormat format, int failures, Engine::TweenHandle& timer) {
    const float delay = RetryDelay(failures);
    timer.Cancel();
    timer = Engine::Tween::DelayedCall(delay, [this, format] { Load(format); }).SetIgnoreTimeScale();
}

// Initialized and RevenuePaid are handled before the switch because they do not depend on the
// format. The remaining events must carry a configured unit id; those for other units are ignored.
void MediationAdsManager::OnEvent(const Engine::AdEvent& e) {
    if (e.type == AdEventType::Initialized) {
        Debug("Ads: mediation SDK initialised");
        Load(AdFormat::Interstitial);
        Load(AdFormat::Rewarded);
        InitBanners();
        // App-open ads are optional: an empty unit id means none is requested, and the switch
        // below ignores their events too.
        if (!KelvoConfig::CONFIG.mediationAppOpen.empty()) Load(AdFormat::AppOpen);
        return;
    }
    if (e.type == AdEventType::RevenuePaid) return OnRevenue(e);
    switch (e.format) {
        case AdFormat::Interstitial:
            if (e.adUnitId == KelvoConfig::CONFIG.mediationInterstitial) OnInterstitial(e);
            break;
        case AdFormat::Rewarded:
            if (e.adUnitId == KelvoConfig::CONFIG.mediationRewarded) OnRewarded(e);
            break;
        case AdFormat::Banner: OnBanner(e); break;
        case AdFormat::AppOpen:
            if (!KelvoConfig::CONFIG.mediationAppOpen.empty() && e.adUnitId == KelvoConfig::CONFIG.mediationAppOpen)
                OnAppOpen(e);
            break;
    }
}

void MediationAdsManager::OnInterstitial(const Engine::AdEvent& e) {
    switch (e.type) {
        case AdEventType::Loaded:
            Debug("Ads: interstitial loaded");
            _interstitialRetryAttempt = 0;
            break;
        case AdEventType::LoadFailed:
            // Counted before the delay is worked out, so the first failure waits 2 seconds and the
            // second 4. A successful load sets the count back to zero, which makes the next
            // failure start at 2 again.
            ++_interstitialRetryAttempt;
            Debug(std::string("Ads: interstitial failed to load: ") + Engine::ToString(e.error) + ", retry in " +
                  std::to_string(static_cast<int>(RetryDelay(_interstitialRetryAttempt))) + "s");
            ScheduleReload(AdFormat::Interstitial, _interstitialRetryAttempt, _tweenInterstitial);
            break;
        case AdEventType::DisplayFailed: {
            Debug(std::string("Ads: interstitial failed to display: ") + Engine::ToString(e.error));
            // No Hidden event is relied on after a failed display, so the callback is taken here
            // and the caller can carry on.
            auto closed = Take(_onInterstitialClosed);
            Load(AdFormat::Interstitial);
            if (closed) closed();
            break;
        }
        case AdEventType::Displayed: Debug("Ads: interstitial displayed"); break;
        case AdEventType::Clicked: Debug("Ads: interstitial clicked"); break;
        case AdEventType::Hidden: {
            Debug("Ads: interstitial hidden");
            // Taken before it is called; a second Hidden finds an empty slot and only asks for
            // another load.
            auto closed = Take(_onInterstitialClosed);
            if (closed) closed();
            Load(AdFormat::Interstitial);
            break;
        }
        default: break;
    }
}

void MediationAdsManager::OnRewarded(const Engine::AdEvent& e) {
    switch (e.type) {
        case AdEventType::Loaded:
            Debug("Ads: rewarded loaded");
            _rewardedRetryAttempt = 0;
            break;
        case AdEventType::LoadFailed:
            ++_rewardedRetryAttempt;
            Debug(std::string("Ads: rewarded failed to load: ") + Engine::ToString(e.error) + ", retry in " +
                  std::to_string(static_cast<int>(RetryDelay(_rewardedRetryAttempt))) + "s");
            ScheduleReload(AdFormat::Rewarded, _rewardedRetryAttempt, _tweenRewardedVideo);
            break;
        case AdEventType::DisplayFailed: {
            Debug(std::string("Ads: rewarded failed to display: ") + Engine::ToString(e.error));
            auto closed = Take(_onRewardedClosed);
            Load(AdFormat::Rewarded);
            // A show that never appeared earns nothing, whatever _rewarded holds; ShowRewarded
            // clears that flag before the next one.
            if (closed) closed(false);
            break;
        }
        case AdEventType::Displayed: Debug("Ads: rewarded displayed"); break;
        case AdEventType::Clicked: Debug("Ads: rewarded clicked"); break;
        case AdEventType::Reward:
            Debug("Ads: reward earned");
            // Only remembered here. The caller learns of it when the ad is hidden, so the game
            // resumes and grants the reward in one step.
            _rewarded = true;
            break;
        case AdEventType::Hidden: {
            Debug("Ads: rewarded hidden");
            auto closed = Take(_onRewardedClosed);
            // Copied and cleared before the callback runs, so this reward cannot count for a later
            // show.
            const bool rewarded = _rewarded;
            _rewarded = false;
            if (closed) closed(rewarded);
            Load(AdFormat::Rewarded);
            break;
        }
        default: break;
    }
}

void MediationAdsManager::OnBanner(const Engine::AdEvent& e) {
    const KelvoConfig& c = KelvoConfig::CONFIG;
    if (e.adUnitId != c.mediationBannerBottom && e.adUnitId != c.mediationBannerTop) return;
    switch (e.type) {
        case AdEventType::Loaded:
            Debug("Ads: banner loaded");
            // Unlike the closing callbacks this one stays in place, so it runs at every banner
            // load, for the top and the bottom unit alike.
            if (_onBannerLoaded) _onBannerLoaded();
            break;
        case AdEventType::LoadFailed:
            Debug(std::string("Ads: banner failed to load: ") + Engine::ToString(e.error));
            break;
        case AdEventType::Clicked: Debug("Ads: banner clicked"); break;
        default: break;
    }
}

void MediationAdsManager::OnAppOpen(const Engine::AdEvent& e) {
    switch (e.type) {
        case AdEventType::Loaded:
            Debug("Ads: app-open loaded");
            // The app-open manager may not exist yet when the ad arrives, hence the null check. If
            // it does exist, it decides whether the first app-open ad is shown now.
            if (KelvoAppOpenManager* m = KelvoAppOpenManager::INSTANCE.Get()) m->CheckShowAppOpenFirst();
            break;
        case AdEventType::LoadFailed:
            Debug(std::string("Ads: app-open failed to load: ") + Engine::ToString(e.error));
            break;
        case AdEventType::DisplayFailed:
        case AdEventType::Hidden: {
            Debug(e.type == AdEventType::Hidden ? "Ads: app-open hidden" : "Ads: app-open failed to display");
            auto closed = Take(actionAppOpenClose);
            if (closed) closed();
            Load(AdFormat::AppOpen);
            break;
        }
        default: break;
    }
}

// Reports one paid impression to two receivers. Analytics gets it in any case, with an empty
// platform name if the service is gone; attribution gets it only when that service exists and has
// started.
void MediationAdsManager::OnRevenue(const Engine::AdEvent& e) {
    auto m = mediation_.lock();
    const std::string platform = m ? m->PlatformName() : std::string();
    AnalyticsManager::LogEvent("ad_impression", {{"ad_platform", platform},
                                                 {"ad_source", e.networkName},
                                                 {"ad_unit_name", e.adUnitId},
                                                 {"ad_format", e.placement},
                                                 {"value", e.revenue},
                                                 {"currency", std::string(kCurrency)}});
    if (auto attribution = Engine::Services::Attribution(); attribution && attribution->IsStarted()) {
        Engine::AttributionAdRevenue r;
        r.source = platform;
        r.revenue = e.revenue;
        r.currency = kCurrency;
        r.network = e.networkName;
        r.adUnit = e.adUnitId;
        r.placement = e.placement;
        attribution->TrackAdRevenue(r);
    }
}

// Creates the configured banners with a fully transparent background and leaves them hidden until
// ShowBanner. The bottom unit is the initial choice, so ShowBanner works without an earlier
// SetBannerPosition.
void MediationAdsManager::InitBanners() {
    auto m = mediation_.lock();
    if (!m) return;
    const KelvoConfig& c = KelvoConfig::CONFIG;
    if (hasBottomBanner) {
        m->CreateBanner(c.mediationBannerBottom, Engine::BannerPlacement::BottomCenter);
        m->SetBannerBackgroundColor(c.mediationBannerBottom, Engine::AdColor{0, 0, 0, 0});
    }
    if (hasTopBanner) {
        m->CreateBanner(c.mediationBannerTop, Engine::BannerPlacement::TopCenter);
        m->SetBannerBackgroundColor(c.mediationBannerTop, Engine::AdColor{0, 0, 0, 0});
    }
    _bannerID = c.mediationBannerBottom;
    m->HideBanner(c.mediationBannerBottom);
    m->HideBanner(c.mediationBannerTop);
}

void MediationAdsManager::ShowAppOpen(std::function<void()> onClosed) {
    const std::string& unit = KelvoConfig::CONFIG.mediationAppOpen;
    auto m = mediation_.lock();
    // With no unit or no service there will be no closing event, so the callback runs at once and
    // a caller waiting for it can continue.
    if (unit.empty() || !m) {
        if (onClosed) onClosed();
        return;
    }
    if (!m->IsReady(AdFormat::AppOpen, unit)) {
        m->Load(AdFormat::AppOpen, unit);
        return;
    }
    actionAppOpenClose = std::move(onClosed);
    m->Show(AdFormat::AppOpen, unit, Engine::ToString(AdFormat::AppOpen));
}

void MediationAdsManager::ShowInterstitial(std::function<void()> onClosed) {
    // Stored before Show, so a closing event raised during that call already finds it. A new call
    // replaces a callback that is still waiting.
    _onInterstitialClosed = std::move(onClosed);
    if (auto m = mediation_.lock())
        m->Show(AdFormat::Interstitial, KelvoConfig::CONFIG.mediationInterstitial,
                Engine::ToString(AdFormat::Interstitial));
}

void MediationAdsManager::ShowRewarded(std::function<void(bool)> onRewarded) {
    _onRewardedClosed = std::move(onRewarded);
    // Clears a reward left from an earlier show, so the callback gets true only for a Reward event
    // that follows this call.
    _rewarded = false;
    if (auto m = mediation_.lock())
        m->Show(AdFormat::Rewarded, KelvoConfig::CONFIG.mediationRewarded, Engine::ToString(AdFormat::Rewarded));
}

// Only selects the unit for the next ShowBanner; a position other than Top or Bottom keeps the
// current choice.
void MediationAdsManager::SetBannerPosition(AdsBannerPosition position) {
    if (position == AdsBannerPosition::Top) _bannerID = KelvoConfig::CONFIG.mediationBannerTop;
    if (position == AdsBannerPosition::Bottom) _bannerID = KelvoConfig::CONFIG.mediationBannerBottom;
}

void MediationAdsManager::ShowBanner() {
    // The id is empty until InitBanners has run, and also when the chosen position has no unit;
    // nothing is shown then.
    if (auto m = mediation_.lock(); m && !_bannerID.empty()) m->ShowBanner(_bannerID);
}

bool MediationAdsManager::IsRewardedReady() {
    auto m = mediation_.lock();
    return m && m->IsReady(AdFormat::Rewarded, KelvoConfig::CONFIG.mediationRewarded);
}

bool MediationAdsManager::IsInterstitialReady() {
    auto m = mediation_.lock();
    return m && m->IsReady(AdFormat::Interstitial, KelvoConfig::CONFIG.mediationInterstitial);
}

} // namespace Kelvo
