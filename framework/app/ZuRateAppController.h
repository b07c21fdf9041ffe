#pragma once
// ZuRateAppController: what the rating popup hands a rating to. Five stars go to the platform's
// in-app review (or the store page when the review fails to launch); fewer go to the feedback
// web form. One per process, it survives scene loads (a second one destroys its object).
//
// The review is prepared ahead (first frame, and again after the main menu opens) so that the
// prompt opens at once; "ZU_RATE_IGNORE" = 1 once the native review has been shown, and from
// then on nothing is prepared and ShowRate does nothing. Five stars with no review prepared
// (the service failed to prepare one) open the store page, as a failed launch does.
//
// The addresses are settings of the build: the game hands them over (the framework cannot see
// the SDK's configuration). Links open only as http or https (ZuCommon::OpenLink). Main thread.

#include "platform/engine/Component.h"
#include "platform/engine/Sequence.h"
#include "platform/engine/ServiceInstance.h"
#include "platform/services/InAppReview.h"

#include <memory>
#include <optional>
#include <string>

namespace ZuSdk {

class ZuRateAppController : public Engine::Behaviour, public Engine::ServiceInstance<ZuRateAppController> {
public:
    static constexpr const char* kIgnoreKey = "ZU_RATE_IGNORE";
    static constexpr float kFeedbackTimeoutSeconds = 10;

    // --- set on the scene object, or by the game from its build settings ---
    std::string urlBase;  // the feedback form's response address (ends in "formResponse")
    std::string storeUrl; // the store's app page; "?id=" and the package identifier are added
    std::string fieldAppVersion = "entry.290406920";
    std::string fieldStarId = "entry.109609139";
    std::string fieldFeedbackId = "entry.1614049939";
    // --- state ---
    bool allowShowRate = false;
    float feedbackTimeoutSeconds = kFeedbackTimeoutSeconds;

    template <class B>
    static void Reflect(B& b) {
        b.Field("urlBase", &ZuRateAppController::urlBase)
            .Field("storeUrl", &ZuRateAppController::storeUrl)
            .Field("fieldAppVersion", &ZuRateAppController::fieldAppVersion)
            .Field("fieldStarId", &ZuRateAppController::fieldStarId)
            .Field("fieldFeedbackId", &ZuRateAppController::fieldFeedbackId)
            .Field("allowShowRate", &ZuRateAppController::allowShowRate);
    }

    void Init();
    void StartWaitReviewInfo();
    void ShowRate();
    // Posts the form: version, stars, text, in that order. Asynchronous; the answer is ignored
    // and a failure only logged. Nothing is sent without an address or field names.
    void SendFeedback(const std::string& star, const std::string& feedback);
    void OpenLinkRateApp();
    void IgnoreRate();

    // The store page of this app, or empty when there is no store address.
    std::string StoreLink() const;
    bool HasPreparedReview() const { return _playReviewInfo.has_value(); }

    void Awake() override;
    void Start() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

private:
    Engine::Sequence WaitReviewInfo(std::shared_ptr<const Engine::ReviewOperation> operation);
    Engine::Sequence WaitLaunch(std::shared_ptr<const Engine::ReviewOperation> operation);

    std::weak_ptr<Engine::IInAppReview> _reviewManager;
    std::optional<Engine::ReviewInfo> _playReviewInfo;
    bool preparing = false;
};

} // namespace ZuSdk
