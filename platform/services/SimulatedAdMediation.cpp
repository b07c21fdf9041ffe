/*
 * Plays the part of an ad network on a timer: requests change state and queue events, and
 * OnFrameStart moves everything forward. Each frame start counts down initialisation, then loads,
 * then the ad that is up, and last hands the queued events to the listeners, so a listener is not
 * called back from inside a request. A full-screen ad uses up a ready unit and holds pause_ and
 * input_ while it is up; both are released when it ends or fails. Loads are refused until
 * initialisation has finished.
 */
#include "platform/services/SimulatedAdMediation.h"

#include "platform/engine/Log.h"
#include "platform/engine/Time.h"

#include <algorithm>
#include <exception>

namespace Engine {

const char* ToString(AdFormat format) {
    switch (format) {
        case AdFormat::Interstitial: return "INTER";
        case AdFormat::Rewarded: return "REWARDED";
        case AdFormat::Banner: return "BANNER";
        case AdFormat::AppOpen: return "APP_OPEN";
    }
    // Reached only by a value outside the enum, since the switch has no default.
    return "UNKNOWN";
}

const char* ToString(AdErrorCode code) {
    switch (code) {
        case AdErrorCode::None: return "NONE";
        case AdErrorCode::NoFill: return "NO_FILL";
        case AdErrorCode::NotInitialized: return "NOT_INITIALIZED";
        case AdErrorCode::InvalidAdUnit: return "INVALID_AD_UNIT";
        case AdErrorCode::NotReady: return "AD_NOT_READY";
        case AdErrorCode::DisplayFailed: return "AD_DISPLAY_FAILED";
    }
    return "UNKNOWN";
}

namespace {

// The defaults let a caller give only the fields its event has; an Initialized event carries
// Interstitial although no ad is involved.
AdEvent MakeEvent(AdEventType type, AdFormat format = AdFormat::Interstitial, std::string adUnitId = {},
                  std::string placement = {}, std::string network = {}, double revenue = 0,
                  AdErrorCode error = AdErrorCode::None) {
    AdEvent e;
    e.type = type;
    e.format = format;
    e.adUnitId = std::move(adUnitId);
    e.placement = std::move(placement);
    e.networkName = std::move(network);
    e.revenue = revenue;
    e.error = error;
    return e;
}

} // namespace

SimulatedAdMediation::SimulatedAdMediation(SimulatedAdOptions options)
    : options_(options), rng_(options.seed), presenter_(std::make_unique<HeadlessAdPresenter>()) {}

SimulatedAdMediation::~SimulatedAdMediation() {
    if (showing_ && presenter_) presenter_->Close();
    // pause_ and input_ release themselves, giving the game its time scale back.
}

int SimulatedAdMediation::AddListener(AdListener listener) {
    // Tokens count up and are not handed out again, so a stale token cannot remove a later
    // listener.
    const int token = nextToken_++;
    listeners_.emplace_back(token, std::move(listener));
    return token;
}

void SimulatedAdMediation::RemoveListener(int token) {
    for (auto& [t, fn] : listeners_)
        if (t == token) fn = nullptr; // cleared, not erased: a dispatch may be walking the list
}

void SimulatedAdMediation::Initialize(const std::string& sdkKey) {
    // A repeated call does not restart the countdown. An empty key sets neither flag, so a later
    // call with a key still works.
    if (initialized_ || initializing_) return;
    if (sdkKey.empty()) {
        Log::Error("Ad mediation: no SDK key configured; ads stay off");
        return;
    }
    initializing_ = true;
    initLeft_ = options_.initSeconds;
}

void SimulatedAdMediation::Load(AdFormat format, const std::string& adUnitId) {
    if (format == AdFormat::Banner) return; // banners load through CreateBanner
    AdEvent failed = MakeEvent(AdEventType::LoadFailed, format, adUnitId);
    if (!initialized_) {
        failed.error = AdErrorCode::NotInitialized;
        return Emit(std::move(failed));
    }
    if (adUnitId.empty()) {
        failed.error = AdErrorCode::InvalidAdUnit;
        return Emit(std::move(failed));
    }
    // The first Load of a format and ID pair creates its unit. A further Load while it is loading
    // or ready is dropped without an event.
    Unit& u = units_[{format, adUnitId}];
    if (u.loading || u.ready) return;
    u.loading = true;
    u.left = options_.loadSeconds;
}

bool SimulatedAdMediation::IsReady(AdFormat format, const std::string& adUnitId) const {
    auto it = units_.find({format, adUnitId});
    return initialized_ && it != units_.end() && it->second.ready;
}

void SimulatedAdMediation::Show(AdFormat format, const std::string& adUnitId, const std::string& placement) {
    if (format == AdFormat::Banner) return ShowBanner(adUnitId);
    // A second ad cannot open over the first; it gets the same NotReady answer as a unit that has
    // not loaded.
    if (showing_ || !IsReady(format, adUnitId)) return FailShow(format, adUnitId, placement, AdErrorCode::NotReady);
    // This comes before the scripted failure, so a failed display also uses up the ad and the unit
    // needs a new Load.
    units_[{format, adUnitId}].ready = false; // consumed
    // Only Fail is taken here; Grant and Decline stay queued until AdvanceShow finds an ad up.
    // With Grant then Fail queued, the first show ends as watched and the second fails to display.
    if (!scripted_.empty() && scripted_.front() == AdOutcome::Fail) {
        scripted_.pop_front();
        return FailShow(format, adUnitId, placement, AdErrorCode::DisplayFailed);
    }
    showing_ = Showing{format, adUnitId, placement};
    pause_.Acquire();
    input_.Acquire();
    Emit(MakeEvent(AdEventType::Displayed, format, adUnitId, placement, kNetworkName, 0, AdErrorCode::None));
    Emit(MakeEvent(AdEventType::RevenuePaid, format, adUnitId, placement, kNetworkName, options_.revenuePerImpression,
                   AdErrorCode::None));
    presenter_->Open(ViewOf(*showing_));
}

void SimulatedAdMediation::CreateBanner(const std::string& adUnitId, BannerPlacement placement) {
    if (adUnitId.empty()) return;
    Banner& b = banners_[adUnitId];
    b.placement = placement;
    // The placement is kept, but no load starts; CreateBanner has to be called again after
    // initialisation.
    if (!initialized_) {
        Emit(MakeEvent(AdEventType::LoadFailed, AdFormat::Banner, adUnitId, {}, {}, 0, AdErrorCode::NotInitialized));
        return;
    }
    b.unit.loading = true;
    b.unit.left = options_.loadSeconds;
}

void SimulatedAdMediation::SetBannerBackgroundColor(const std::string& adUnitId, AdColor color) {
    if (auto it = banners_.find(adUnitId); it != banners_.end()) it->second.color = color;
}

void SimulatedAdMediation::ShowBanner(const std::string& adUnitId) {
    auto it = banners_.find(adUnitId);
    // Showing a banner that is already shown does nothing, so its revenue is not reported twice;
    // hiding it first makes the next show count again.
    if (it == banners_.end() || it->second.shown) return;
    it->second.shown = true;
    // A banner shown before it has loaded earns nothing yet; AdvanceLoads reports the revenue once
    // it fills.
    if (it->second.unit.ready)
        Emit(MakeEvent(AdEventType::RevenuePaid, AdFormat::Banner, adUnitId, {}, kNetworkName,
                       options_.revenuePerImpression, AdErrorCode::None));
}

void SimulatedAdMediation::HideBanner(const std::string& adUnitId) {
    if (auto it = banners_.find(adUnitId); it != banners_.end()) it->second.shown = false;
}

bool SimulatedAdMediation::IsBannerShown(const std::string& adUnitId) const {
    auto it = banners_.find(adUnitId);
    return it != banners_.end() && it->second.shown && it->second.unit.ready;
}

void SimulatedAdMediation::SetFillRate(const std::string& adUnitId, float rate) {
    // The rate is read when a load finishes, so a change also affects loads already under way.
    fillRates_[adUnitId] = std::clamp(rate, 0.0f, 1.0f);
}

void SimulatedAdMediation::Script(AdOutcome outcome) { scripted_.push_back(outcome); }

void SimulatedAdMediation::SetPresenter(std::unique_ptr<IAdPresenter> presenter) {
    // An ad that is up moves to the new presenter with its elapsed time kept, so the countdown
    // goes on where it was.
    if (showing_) presenter_->Close();
    presenter_ = presenter ? std::move(presenter) : std::make_unique<HeadlessAdPresenter>();
    if (showing_) presenter_->Open(ViewOf(*showing_));
}

std::optional<AdView> SimulatedAdMediation::CurrentView() const {
    if (!showing_) return std::nullopt;
    return ViewOf(*showing_);
}

AdView SimulatedAdMediation::ViewOf(const Showing& s) const {
    // With a 5 second countdown, 3 seconds elapsed leave 2 and no closing; from 5 seconds on, left
    // stays at 0 and canClose is true.
    const float left = std::max(0.0f, options_.countdownSeconds - s.elapsed);
    return AdView{s.format, s.adUnitId, s.placement, left, left <= 0};
}

void SimulatedAdMediation::OnFrameStart() {
    TimeScaleHold::Enforce();
    // Scaled time would stand still while an ad holds the time scale at 0, and the countdown would
    // never end.
    const float dt = Time::unscaledDeltaTime();
    // The subtraction runs only while initialising. With 0.5 seconds and frames of 0.25, the
    // second frame reaches 0 and finishes.
    if (initializing_ && (initLeft_ -= dt) <= 0) {
        initializing_ = false;
        initialized_ = true;
        Emit(MakeEvent(AdEventType::Initialized, AdFormat::Interstitial, {}, {}, {}, 0, AdErrorCode::None));
    }
    AdvanceLoads(dt);
    AdvanceShow(dt);
    // Last, so that results produced above reach the listeners in this same frame.
    Dispatch();
}

void SimulatedAdMediation::OnFrameEnd() { TimeScaleHold::Enforce(); }

bool SimulatedAdMediation::Fills(const std::string& adUnitId) {
    auto it = fillRates_.find(adUnitId);
    // The option is clamped here because it arrives unchecked; rates per unit were clamped when
    // set.
    const float rate = it != fillRates_.end() ? it->second : std::clamp(options_.fillRate, 0.0f, 1.0f);
    if (rate >= 1) return true;
    if (rate <= 0) return false;
    // The draw lies in [0, 1), so at a rate of 0.25 a draw of 0.2 fills and 0.25 does not. Rates
    // of 0 and 1 return earlier and leave the seeded sequence untouched.
    return std::uniform_real_distribution<float>(0.0f, 1.0f)(rng_) < rate;
}

void SimulatedAdMediation::AdvanceLoads(float dt) {
    auto advance = [&](Unit& u, AdFormat format, const std::string& id) {
        // Time is taken off only while the unit is loading; idle and ready units are skipped.
        if (!u.loading || (u.left -= dt) > 0) return;
        u.loading = false;
        u.ready = Fills(id);
        AdEvent e = MakeEvent(u.ready ? AdEventType::Loaded : AdEventType::LoadFailed, format, id, {},
                              u.ready ? kNetworkName : "");
        if (!u.ready) e.error = AdErrorCode::NoFill;
        Emit(std::move(e));
    };
    for (auto& [key, u] : units_) advance(u, key.first, key.second);
    for (auto& [id, b] : banners_) {
        // Compared with the state after the step, so revenue is reported only in the frame in
        // which a shown banner becomes ready.
        const bool wasReady = b.unit.ready;
        advance(b.unit, AdFormat::Banner, id);
        if (!wasReady && b.unit.ready && b.shown)
            Emit(MakeEvent(AdEventType::RevenuePaid, AdFormat::Banner, id, {}, kNetworkName,
                           options_.revenuePerImpression, AdErrorCode::None));
    }
}

void SimulatedAdMediation::AdvanceShow(float dt) {
    if (!showing_) return;
    showing_->elapsed += dt;
    // A script outranks the presenter and the countdown: one outcome is used per frame and the ad
    // ends at once. If the ad was opened since the last dispatch, its Displayed, RevenuePaid and
    // closing events all arrive in one batch.
    if (!scripted_.empty()) {
        const AdOutcome o = scripted_.front();
        scripted_.pop_front();
        if (o == AdOutcome::Fail) {
            // A copy, because the reset destroys the strings that FailShow still needs.
            const Showing s = *showing_;
            presenter_->Close();
            showing_.reset();
            pause_.Release();
            input_.Release();
            return FailShow(s.format, s.adUnitId, s.placement, AdErrorCode::DisplayFailed);
        }
        return EndShow(o == AdOutcome::Grant);
    }
    const AdView view = ViewOf(*showing_);
    switch (presenter_->Update(view)) {
        case AdPresenterAction::None: break;
        case AdPresenterAction::Click:
            Emit(MakeEvent(AdEventType::Clicked, showing_->format, showing_->adUnitId, showing_->placement,
                           kNetworkName, 0, AdErrorCode::None));
            break;
        case AdPresenterAction::Close:
            // A Close that comes too early is ignored and the ad stays up.
            if (view.canClose) EndShow(true); // the button only exists once the countdown is over
            break;
    }
}

void SimulatedAdMediation::EndShow(bool watched) {
    // Copied before the reset so that the closing events can still name the ad.
    const Showing s = *showing_;
    showing_.reset();
    presenter_->Close();
    pause_.Release();
    input_.Release();
    // Reward is queued ahead of Hidden, so a listener that finishes up on Hidden already knows
    // whether the player earned it.
    if (s.format == AdFormat::Rewarded && watched)
        Emit(MakeEvent(AdEventType::Reward, s.format, s.adUnitId, s.placement, kNetworkName, 0, AdErrorCode::None));
    Emit(MakeEvent(AdEventType::Hidden, s.format, s.adUnitId, s.placement, kNetworkName, 0, AdErrorCode::None));
}

void SimulatedAdMediation::FailShow(AdFormat format, const std::string& adUnitId, const std::string& placement,
                                    AdErrorCode code) {
    Emit(MakeEvent(AdEventType::DisplayFailed, format, adUnitId, placement, {}, 0, code));
}

void SimulatedAdMediation::Emit(AdEvent event) { events_.push_back(std::move(event)); }

void SimulatedAdMediation::Dispatch() {
    std::vector<AdEvent> batch;
    batch.swap(events_); // events raised by listeners wait for the next frame
    for (const AdEvent& e : batch) {
        // The index and the fresh size check keep the walk valid when a listener adds another; the
        // new one also receives the current event.
        for (size_t i = 0; i < listeners_.size(); ++i) {
            AdListener fn = listeners_[i].second; // a copy: the listener may remove itself
            if (!fn) continue;
            // Caught for each listener, so one that throws does not keep the event from the
            // others.
            try {
                fn(e);
            } catch (const std::exception& ex) {
                Log::Error(std::string("Ad mediation listener threw: ") + ex.what());
            } catch (...) {
                Log::Error("Ad mediation listener threw");
            }
        }
    }
    // Entries cleared by RemoveListener are erased here, when no loop is walking the list.
    std::erase_if(listeners_, [](const auto& l) { return !l.second; });
}

} // namespace Engine
