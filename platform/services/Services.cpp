/*
 * Hands out one set of platform services per runtime. A call finds or builds the Host of the
 * current runtime, and a getter fills an empty slot with the simulated service, so later calls
 * share that instance until a setter replaces it. Building a Host also hooks two frame phases,
 * which pass the frame on to the ads, analytics and review services that want it. The hooks decide
 * the Host's lifetime: when the runtime drops them, the Host goes and gives up its services.
 * Without a current runtime, getters answer null and setters do nothing.
 */
#include "platform/services/Services.h"

#include "platform/engine/Runtime.h"
#include "platform/services/SimulatedAdMediation.h"
#include "platform/services/SimulatedAnalytics.h"
#include "platform/services/SimulatedAttribution.h"
#include "platform/services/SimulatedAccountLogins.h"
#include "platform/services/SimulatedGallery.h"
#include "platform/services/SimulatedHaptics.h"
#include "platform/services/SimulatedNotifications.h"
#include "platform/services/SimulatedVibration.h"
#include "platform/services/SimulatedInAppReview.h"

#include <algorithm>
#include <vector>

namespace Engine {
namespace {

// One runtime's slots. A null slot has not been asked for yet or was set to null; the matching
// getter then builds the simulated service.
struct Host {
    Runtime* runtime = nullptr;
    std::shared_ptr<IAdMediation> ads;
    std::shared_ptr<IAnalyticsService> analytics;
    std::shared_ptr<IAttribution> attribution;
    std::shared_ptr<IHaptics> haptics;
    std::shared_ptr<ILocalNotifications> notifications;
    std::shared_ptr<IVibration> vibration;
    std::shared_ptr<IPhotoGallery> gallery;
    std::shared_ptr<IFacebookLogin> facebook;
    std::shared_ptr<IAppleSignin> apple;
    std::shared_ptr<IInAppReview> review;

    // Only these three slots are checked for IFrameService, in this order; a service in another
    // slot gets no frame calls even if it implements it. An empty slot casts to null and is
    // skipped.
    template <class F>
    void ForEachFrameService(F&& f) {
        // Copies: a service's frame work may replace a service.
        std::shared_ptr<IAdMediation> a = ads;
        std::shared_ptr<IAnalyticsService> b = analytics;
        std::shared_ptr<IInAppReview> c = review;
        // The copies also settle who is called: if the ads' OnFrameStart replaces analytics, the
        // old analytics still gets this OnFrameStart, and the new one hears OnFrameEnd first.
        if (auto* s = dynamic_cast<IFrameService*>(a.get())) f(*s);
        if (auto* s = dynamic_cast<IFrameService*>(b.get())) f(*s);
        if (auto* s = dynamic_cast<IFrameService*>(c.get())) f(*s);
    }
};

// Each Host sits behind a unique_ptr so that its address stays the same while the vector grows or
// shrinks; HostHook and the callers of CurrentHost hold raw pointers to it.
std::vector<std::unique_ptr<Host>>& Hosts() {
    static auto* list = new std::vector<std::unique_ptr<Host>>(); // outlives static destruction
    return *list;
}

// Owned by the runtime's hooks: the last copy going takes the services with it.
struct HostHook {
    Host* host;
    explicit HostHook(Host* h) : host(h) {}
    HostHook(const HostHook&) = delete;
    HostHook& operator=(const HostHook&) = delete;
    ~HostHook() {
        auto& list = Hosts();
        auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == host; });
        if (it == list.end()) return;
        // The Host leaves the list before its services are released, so a service destructor that
        // calls Services cannot find this half-emptied one.
        std::unique_ptr<Host> doomed = std::move(*it);
        list.erase(it);
        // Ads first: releasing an ad's pause hold restores the game's time scale.
        doomed->ads.reset();
        // The resets are written out because members would otherwise be destroyed in reverse
        // order, review first and ads last. A service that someone else still holds outlives its
        // slot.
        doomed->analytics.reset();
        doomed->attribution.reset();
        doomed->haptics.reset();
        doomed->notifications.reset();
        doomed->vibration.reset();
        doomed->gallery.reset();
        doomed->facebook.reset();
        doomed->apple.reset();
        doomed->review.reset();
    }
};

// Hooks are added once per Host, because later calls for the same runtime return from the loop.
Host* CurrentHost() {
    Runtime* rt = Runtime::Current();
    if (!rt) return nullptr;
    for (const auto& h : Hosts())
        if (h->runtime == rt) return h.get();
    Hosts().push_back(std::make_unique<Host>());
    Host* host = Hosts().back().get();
    host->runtime = rt;
    // Both lambdas share this one HostHook, so the Host stays until the second hook is gone too.
    // The shared pointer also lets the lambdas be copied although HostHook cannot be.
    auto hook = std::make_shared<HostHook>(host);
    rt->AddPhaseHook(FramePhase::Input,
                     [hook] { hook->host->ForEachFrameService([](IFrameService& s) { s.OnFrameStart(); }); });
    rt->AddPhaseHook(FramePhase::EndOfFrame,
                     [hook] { hook->host->ForEachFrameService([](IFrameService& s) { s.OnFrameEnd(); }); });
    return host;
}

} // namespace

// The simulated service is built only when the slot is empty at the time of the request, so an
// adapter set beforehand keeps it from being created. The caller shares ownership, but a pointer
// it keeps does not follow a later replacement.
std::shared_ptr<IAdMediation> Services::AdMediation() {
    Host* h = CurrentHost();
    if (!h) return nullptr;
    if (!h->ads) h->ads = std::make_shared<SimulatedAdMediation>();
    return h->ads;
}

std::shared_ptr<IAnalyticsService> Services::Analytics() {
    Host* h = CurrentHost();
    if (!h) return nullptr;
    if (!h->analytics) h->analytics = std::make_shared<SimulatedAnalytics>();
    return h->analytics;
}

std::shared_ptr<IAttribution> Services::Attribution() {
    Host* h = CurrentHost();
    if (!h) return nullptr;
    if (!h->attribution) h->attribution = std::make_shared<SimulatedAttribution>();
    return h->attribution;
}

std::shared_ptr<IHaptics> Services::Haptics() {
    Host* h = CurrentHost();
    if (!h) return nullptr;
    if (!h->haptics) h->haptics = std::make_shared<SimulatedHaptics>();
    return h->haptics;
}

std::shared_ptr<ILocalNotifications> Services::Notifications() {
    Host* h = CurrentHost();
    if (!h) return nullptr;
    if (!h->notifications) h->notifications = std::make_shared<SimulatedNotifications>();
    return h->notifications;
}

std::shared_ptr<IVibration> Services::Vibration() {
    Host* h = CurrentHost();
    if (!h) return nullptr;
    if (!h->vibration) h->vibration = std::make_shared<SimulatedVibration>();
    return h->vibration;
}

std::shared_ptr<IPhotoGallery> Services::Gallery() {
    Host* h = CurrentHost();
    if (!h) return nullptr;
    if (!h->gallery) h->gallery = std::make_shared<SimulatedGallery>();
    return h->gallery;
}

std::shared_ptr<IFacebookLogin> Services::FacebookLogin() {
    Host* h = CurrentHost();
    if (!h) return nullptr;
    if (!h->facebook) h->facebook = std::make_shared<SimulatedFacebookLogin>();
    return h->facebook;
}

std::shared_ptr<IAppleSignin> Services::AppleSignin() {
    Host* h = CurrentHost();
    if (!h) return nullptr;
    if (!h->apple) h->apple = std::make_shared<SimulatedAppleSignin>();
    return h->apple;
}

// A service created here gets its first frame call, if it takes them, at the next Input or
// EndOfFrame pass, whichever comes first.
std::shared_ptr<IInAppReview> Services::InAppReview() {
    Host* h = CurrentHost();
    if (!h) return nullptr;
    if (!h->review) h->review = std::make_shared<SimulatedInAppReview>();
    return h->review;
}

// Seen by the next getter call; holders of the old service keep using the old one. Passing null
// empties the slot, so the next AdMediation() builds a fresh simulated service.
void Services::SetAdMediation(std::shared_ptr<IAdMediation> service) {
    if (Host* h = CurrentHost()) h->ads = std::move(service);
}
void Services::SetAnalytics(std::shared_ptr<IAnalyticsService> service) {
    if (Host* h = CurrentHost()) h->analytics = std::move(service);
}
void Services::SetAttribution(std::shared_ptr<IAttribution> service) {
    if (Host* h = CurrentHost()) h->attribution = std::move(service);
}
void Services::SetHaptics(std::shared_ptr<IHaptics> service) {
    if (Host* h = CurrentHost()) h->haptics = std::move(service);
}

void Services::SetNotifications(std::shared_ptr<ILocalNotifications> service) {
    if (Host* h = CurrentHost()) h->notifications = std::move(service);
}
void Services::SetVibration(std::shared_ptr<IVibration> service) {
    if (Host* h = CurrentHost()) h->vibration = std::move(service);
}
void Services::SetGallery(std::shared_ptr<IPhotoGallery> service) {
    if (Host* h = CurrentHost()) h->gallery = std::move(service);
}
void Services::SetFacebookLogin(std::shared_ptr<IFacebookLogin> service) {
    if (Host* h = CurrentHost()) h->facebook = std::move(service);
}
void Services::SetAppleSignin(std::shared_ptr<IAppleSignin> service) {
    if (Host* h = CurrentHost()) h->apple = std::move(service);
}
void Services::SetInAppReview(std::shared_ptr<IInAppReview> service) {
    if (Host* h = CurrentHost()) h->review = std::move(service);
}

// Goes through the getter, so it may create the simulated service. The answer is null without a
// runtime or when another implementation fills the slot. The pointer owns nothing: `s` ends with
// this call, and the service lives on only while its slot or another holder keeps it.
SimulatedAdMediation* Services::SimulatedAds() {
    auto s = AdMediation();
    return dynamic_cast<SimulatedAdMediation*>(s.get());
}
SimulatedAnalytics* Services::SimulatedAnalyticsService() {
    auto s = Analytics();
    return dynamic_cast<SimulatedAnalytics*>(s.get());
}
SimulatedAttribution* Services::SimulatedAttributionService() {
    auto s = Attribution();
    return dynamic_cast<SimulatedAttribution*>(s.get());
}
SimulatedHaptics* Services::SimulatedHapticsService() {
    auto s = Haptics();
    return dynamic_cast<SimulatedHaptics*>(s.get());
}

SimulatedNotifications* Services::SimulatedNotificationService() {
    auto s = Notifications();
    return dynamic_cast<SimulatedNotifications*>(s.get());
}
SimulatedVibration* Services::SimulatedVibrationService() {
    auto s = Vibration();
    return dynamic_cast<SimulatedVibration*>(s.get());
}
SimulatedGallery* Services::SimulatedGalleryService() {
    auto s = Gallery();
    return dynamic_cast<SimulatedGallery*>(s.get());
}
SimulatedFacebookLogin* Services::SimulatedFacebookService() {
    auto s = FacebookLogin();
    return dynamic_cast<SimulatedFacebookLogin*>(s.get());
}
SimulatedAppleSignin* Services::SimulatedAppleService() {
    auto s = AppleSignin();
    return dynamic_cast<SimulatedAppleSignin*>(s.get());
}

// With a different implementation in the slot this answers null and leaves that one in place.
SimulatedInAppReview* Services::SimulatedReviewService() {
    auto s = InAppReview();
    return dynamic_cast<SimulatedInAppReview*>(s.get());
}

} // namespace Engine
