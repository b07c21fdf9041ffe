/*
 * Prepares an in-app review ahead of time, launches it when the player rates, and falls back to
 * the store page when that is not possible; written feedback is posted to a web form instead.
 * Start reads the stored permission and begins the preparation, whose result waits in
 * _playReviewInfo until ShowRate uses it up. Both waits are sequences that poll a shared operation
 * until it is done. A launch that succeeds ends in IgnoreRate, which turns the permission off for
 * later runs as well.
 */
#include "framework/app/ZuRateAppController.h"

#include "framework/app/ZuGameConfig.h"
#include "framework/services/ZuCommon.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Settings.h"
#include "platform/net/Http.h"
#include "platform/services/AppInfo.h"
#include "platform/services/Services.h"

#include <utility>

namespace ZuSdk {

void ZuRateAppController::Awake() {
    if (RegisterInstance()) Engine::DontDestroyOnLoad(gameObject());
}

void ZuRateAppController::OnDestroy() { UnregisterInstance(); }

void ZuRateAppController::Start() {
    // An instance that did not register must not request a review of its own.
    if (!IsRegistered()) return;
    Init();
    StartWaitReviewInfo();
}

void ZuRateAppController::OnApplicationPause(bool paused) {
    // A prepared review stays: only the permission and the service handle are read again.
    if (!paused && IsRegistered()) Init();
}

void ZuRateAppController::Init() {
    // A missing key reads as 0, so rating is allowed until IgnoreRate stores 1.
    allowShowRate = Engine::Settings::GetInt(kIgnoreKey, 0) == 0;
    // Kept as a weak pointer, so each use has to lock it and cope with a service that is gone.
    _reviewManager = Engine::Services::InAppReview();
}

void ZuRateAppController::StartWaitReviewInfo() {
    // Repeated calls are harmless: nothing is requested while a review is held or a request is
    // still running.
    if (!allowShowRate || _playReviewInfo || preparing) return;
    std::shared_ptr<Engine::IInAppReview> review = _reviewManager.lock();
    if (!review) return;
    // Set before the sequence starts, since WaitReviewInfo clears it; set afterwards, it could
    // undo that and block later preparations.
    preparing = true;
    StartSequence(WaitReviewInfo(review->RequestReviewFlow()));
}

Engine::Sequence ZuRateAppController::WaitReviewInfo(std::shared_ptr<const Engine::ReviewOperation> operation) {
    // A plain pointer in the awaited lambda: GCC 12 may destroy a co_await temporary's captured
    // shared_ptr twice; `operation` keeps it alive.
    const Engine::ReviewOperation* waiting = operation.get();
    co_await Engine::WaitUntil{[waiting] { return waiting->done; }};
    // Cleared before the outcome is examined, so a failed preparation can be tried again.
    preparing = false;
    if (operation->failed || !operation->info) {
        Engine::Log::Info("rating: the review service prepared no review");
        co_return;
    }
    _playReviewInfo = operation->info;
}

void ZuRateAppController::ShowRate() {
    std::shared_ptr<Engine::IInAppReview> review = _reviewManager.lock();
    if (!_playReviewInfo || !review) {
        // The player asked to rate; when the service prepared nothing, the store page is the
        // way left. A player who has reviewed already is not sent anywhere again.
        if (allowShowRate) OpenLinkRateApp();
        return;
    }
    // A prepared review serves one launch. It is copied out and the slot emptied, which lets
    // StartWaitReviewInfo prepare another.
    const Engine::ReviewInfo info = *_playReviewInfo;
    _playReviewInfo.reset();
    StartSequence(WaitLaunch(review->LaunchReviewFlow(info)));
}

Engine::Sequence ZuRateAppController::WaitLaunch(std::shared_ptr<const Engine::ReviewOperation> operation) {
    const Engine::ReviewOperation* waiting = operation.get();
    co_await Engine::WaitUntil{[waiting] { return waiting->done; }};
    // This path does not call IgnoreRate, so a failed launch leaves the player able to rate again
    // later.
    if (operation->failed) {
        Engine::Log::Info("rating: the review did not launch; opening the store page");
        OpenLinkRateApp();
        co_return;
    }
    ZuGameConfig::Log("open_ratenative");
    IgnoreRate();
}

std::string ZuRateAppController::StoreLink() const {
    if (storeUrl.empty()) return "";
    // For the identifier com.example.game the result is storeUrl followed by
    // "?id=com.example.game"; storeUrl must not carry a query of its own.
    return storeUrl + "?id=" + Engine::AppInfo::Identifier();
}

void ZuRateAppController::OpenLinkRateApp() {
    const std::string link = StoreLink();
    if (link.empty()) {
        Engine::Log::Warning("rating: no store address is set; the store page is not opened");
        return;
    }
    ZuCommon::OpenLink(link);
}

// Saved at once so that the choice is kept for the next run; the member is changed too, so this
// run obeys it without another Init.
void ZuRateAppController::IgnoreRate() {
    Engine::Settings::SetInt(kIgnoreKey, 1);
    Engine::Settings::Save();
    allowShowRate = false;
}

void ZuRateAppController::SendFeedback(const std::string& star, const std::string& feedback) {
    if (urlBase.empty() || fieldStarId.empty() || fieldFeedbackId.empty()) return;
    const Engine::FormFields fields{
        {fieldAppVersion, ZuGameConfig::VersionGame()}, {fieldStarId, star}, {fieldFeedbackId, feedback}};
    // The callback captures nothing, so it does not depend on the controller still existing when
    // the reply arrives.
    const Engine::HttpHandle sent =
        Engine::Http::PostForm(urlBase, fields, feedbackTimeoutSeconds, [](const Engine::HttpResponse& r) {
            if (!r.ok())
                Engine::Log::Info(std::string("rating: the feedback was not delivered: ") +
                                  Engine::ToString(r.outcome) + " (" + r.error + ")");
        });
    if (!sent) Engine::Log::Info("rating: the feedback could not be sent");
}

} // namespace ZuSdk
