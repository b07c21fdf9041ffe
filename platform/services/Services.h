#pragma once
// Services: the outside services of the current runtime, each behind its interface. Each
// starts as its simulated stand-in, made on first use; a real SDK's adapter replaces it with
// the Set call before first use. Stand-ins that need the frame (IFrameService) are called at
// the start and end of every frame.
//
// Lifetime: the services belong to the runtime that was current when they were made and die
// with it (the runtime's phase hook owns them). Hold them as std::weak_ptr across frames, or
// look them up again; a new runtime starts with fresh stand-ins.
// Main thread only.

#include "platform/services/AdMediation.h"
#include "platform/services/AnalyticsService.h"
#include "platform/services/Attribution.h"
#include "platform/services/Haptics.h"
#include "platform/services/AccountLogins.h"
#include "platform/services/LocalNotifications.h"
#include "platform/services/PhotoGallery.h"
#include "platform/services/Vibration.h"
#include "platform/services/InAppReview.h"

#include <memory>

namespace Engine {

class SimulatedAdMediation;
class SimulatedAnalytics;
class SimulatedAttribution;
class SimulatedHaptics;
class SimulatedNotifications;
class SimulatedVibration;
class SimulatedGallery;
class SimulatedFacebookLogin;
class SimulatedAppleSignin;
class SimulatedInAppReview;

class Services {
public:
    Services() = delete;

    // nullptr without a runtime.
    static std::shared_ptr<IAdMediation> AdMediation();
    static std::shared_ptr<IAnalyticsService> Analytics();
    static std::shared_ptr<IAttribution> Attribution();
    static std::shared_ptr<IHaptics> Haptics();
    static std::shared_ptr<ILocalNotifications> Notifications();
    static std::shared_ptr<IVibration> Vibration();
    static std::shared_ptr<IPhotoGallery> Gallery();
    static std::shared_ptr<IFacebookLogin> FacebookLogin();
    static std::shared_ptr<IAppleSignin> AppleSignin();
    static std::shared_ptr<IInAppReview> InAppReview();

    static void SetAdMediation(std::shared_ptr<IAdMediation> service);
    static void SetAnalytics(std::shared_ptr<IAnalyticsService> service);
    static void SetAttribution(std::shared_ptr<IAttribution> service);
    static void SetHaptics(std::shared_ptr<IHaptics> service);
    static void SetNotifications(std::shared_ptr<ILocalNotifications> service);
    static void SetVibration(std::shared_ptr<IVibration> service);
    static void SetGallery(std::shared_ptr<IPhotoGallery> service);
    static void SetFacebookLogin(std::shared_ptr<IFacebookLogin> service);
    static void SetAppleSignin(std::shared_ptr<IAppleSignin> service);
    static void SetInAppReview(std::shared_ptr<IInAppReview> service);

    // The stand-ins, when they are the ones in use (tests, automation); nullptr otherwise.
    static SimulatedAdMediation* SimulatedAds();
    static SimulatedAnalytics* SimulatedAnalyticsService();
    static SimulatedAttribution* SimulatedAttributionService();
    static SimulatedHaptics* SimulatedHapticsService();
    static SimulatedNotifications* SimulatedNotificationService();
    static SimulatedVibration* SimulatedVibrationService();
    static SimulatedGallery* SimulatedGalleryService();
    static SimulatedFacebookLogin* SimulatedFacebookService();
    static SimulatedAppleSignin* SimulatedAppleService();
    static SimulatedInAppReview* SimulatedReviewService();
};

} // namespace Engine
