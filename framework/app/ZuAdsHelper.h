#pragma once
// ZuAdsHelper: delayed ad requests and the open-ad loop, on a component that survives scene
// loads (one per runtime, Engine::ServiceInstance: a second one destroys its object at creation).
//
//   ZuAdsHelper::Instance()->InterAdRequest(1.5f, [] { … });   // after 1.5 s of real time
//
// Five slots, one behaviour: starting a call stops the one pending in its slot, then waits for
// the end of the frame and `delay` seconds of real time (the time scale does not slow it) and
// runs the action. The open-ad loop (StartWaitUntilShowOpenAds) asks ZuAdsSdk for an open ad
// ("open_app") every frame until one has been shown. Sequences end with the component.
// Main thread only.

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/RuntimeLocal.h"
#include "platform/engine/ServiceInstance.h"
#include "platform/engine/Sequence.h"

#include <functional>

namespace ZuSdk {

class ZuAdsHelper : public Engine::Behaviour, public Engine::ServiceInstance<ZuAdsHelper> {
public:
    using Action = std::function<void()>;

    static inline Engine::RuntimeLocal<bool> lockOpenAd{false}; // waiting for an open ad to close
    bool initialized = false;
    Engine::SequenceHandle ieWaitInterAdRequest;
    Engine::SequenceHandle ieWaitInterAdDelayCall;
    Engine::SequenceHandle ieWaitRewardAdRequest;
    Engine::SequenceHandle ieWaitRewardAdDelayCall;
    Engine::SequenceHandle ieWaitOpenAdsDelayCall;
    Engine::SequenceHandle ieWaitUltilShowAds;

    template <class B>
    static void Reflect(B& b) {
        b.Field("initialized", &ZuAdsHelper::initialized);
    }

    // Instance(): the registered instance, else the first one found in the loaded scenes.

    void InterAdRequest(float delay, Action action);
    void InterAdDelayCall(float delay, Action action);
    void RewardAdRequest(float delay, Action action);
    void RewardAdDelayCall(float delay, Action action);
    void OpenAdsDelayCall(float delay, Action action);
    void InterAdStopRequest();
    void InterAdStopDelayCall();
    void RewardAdStopRequest();
    void RewardAdStopDelayCall();
    void OpenAdsStopDelayCall();

    void StartWaitUntilShowOpenAds();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void StartDelay(Engine::SequenceHandle& slot, float delay, Action action);
    void Stop(Engine::SequenceHandle& slot);
    Engine::Sequence DelayCall(Engine::SequenceHandle* slot, float delay, Action action);
    Engine::Sequence WaitUntilShowOpenAds();
};

} // namespace ZuSdk
