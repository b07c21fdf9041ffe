/*
 * Runs delayed actions and the open-ad loop as sequences, each tracked by a handle in its own
 * slot. The public calls only choose a slot; StartDelay, Stop and DelayCall do the work, so a new
 * call replaces the pending one in its slot and leaves the others alone. A sequence empties its
 * slot when it finishes, and lockOpenAd is true between an open-ad request and its callback.
 */
#include "framework/app/ZuAdsHelper.h"

#include "framework/app/ZuAdsSdk.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"

#include <memory>

namespace ZuSdk {

void ZuAdsHelper::Awake() {
    // A second instance leaves here, before it could be made to survive scene loads.
    if (!RegisterInstance()) return;
    Engine::DontDestroyOnLoad(gameObject());
}

void ZuAdsHelper::Start() { initialized = true; }

void ZuAdsHelper::OnDestroy() {
    // Only the registered instance releases the lock; a duplicate being destroyed must not clear
    // it while the real one waits for an ad.
    if (UnregisterInstance()) lockOpenAd = false;
}

void ZuAdsHelper::InterAdRequest(float delay, Action action) {
    StartDelay(ieWaitInterAdRequest, delay, std::move(action));
}
void ZuAdsHelper::InterAdDelayCall(float delay, Action action) {
    StartDelay(ieWaitInterAdDelayCall, delay, std::move(action));
}
void ZuAdsHelper::RewardAdRequest(float delay, Action action) {
    StartDelay(ieWaitRewardAdRequest, delay, std::move(action));
}
void ZuAdsHelper::RewardAdDelayCall(float delay, Action action) {
    StartDelay(ieWaitRewardAdDelayCall, delay, std::move(action));
}
void ZuAdsHelper::OpenAdsDelayCall(float delay, Action action) {
    StartDelay(ieWaitOpenAdsDelayCall, delay, std::move(action));
}
void ZuAdsHelper::InterAdStopRequest() { Stop(ieWaitInterAdRequest); }
void ZuAdsHelper::InterAdStopDelayCall() { Stop(ieWaitInterAdDelayCall); }
void ZuAdsHelper::RewardAdStopRequest() { Stop(ieWaitRewardAdRequest); }
void ZuAdsHelper::RewardAdStopDelayCall() { Stop(ieWaitRewardAdDelayCall); }
void ZuAdsHelper::OpenAdsStopDelayCall() { Stop(ieWaitOpenAdsDelayCall); }

void ZuAdsHelper::Stop(Engine::SequenceHandle& slot) {
    if (slot) StopSequence(slot);
    slot = {};
}

void ZuAdsHelper::StartDelay(Engine::SequenceHandle& slot, float delay, Action action) {
    Stop(slot);
    slot = StartSequence(DelayCall(&slot, delay, std::move(action)));
}

// The slot lives in this component, which outlives the sequence (a sequence ends with its host).
Engine::Sequence ZuAdsHelper::DelayCall(Engine::SequenceHandle* slot, float delay, Action action) {
    co_await Engine::EndOfFrame{};
    co_await Engine::WaitRealSeconds{delay};
    *slot = {};
    // The slot is emptied before the action runs, so an action may schedule into the same slot: it
    // does not stop the sequence it runs in, and its new handle is not wiped afterwards.
    if (action) action();
}

void ZuAdsHelper::StartWaitUntilShowOpenAds() {
    Stop(ieWaitUltilShowAds);
    ieWaitUltilShowAds = StartSequence(WaitUntilShowOpenAds());
}

Engine::Sequence ZuAdsHelper::WaitUntilShowOpenAds() {
    // Shared with the ad's callback, which may run after this sequence has been stopped.
    struct Flags {
        bool closed = false;
        bool shown = false;
    };
    auto flags = std::make_shared<Flags>();
    co_await Engine::EndOfFrame{};
    for (;;) {
        co_await Engine::WaitUntil{[] { return ZuAdsSdk::IsOpenAdReady(); }};
        flags->closed = false;
        // Set before the request because the callback may run inside ShowOpenAd, as it does for a
        // refusal; set afterwards, the lock would stay on.
        lockOpenAd = true;
        ZuAdsSdk::ShowOpenAd(
            [flags](bool shown) {
                lockOpenAd = false;
                flags->closed = true;
                if (shown) flags->shown = true;
            },
            "open_app");
        // A plain pointer: GCC 12 may destroy a co_await temporary's captured shared_ptr twice.
        const Flags* waiting = flags.get();
        co_await Engine::WaitUntil{[waiting] { return waiting->closed; }};
        // A refused request also counts as closed, but with shown still false, so the loop tries
        // again after the frame's end.
        if (flags->shown) break;
        co_await Engine::EndOfFrame{};
    }
    ieWaitUltilShowAds = {};
}

} // namespace ZuSdk
