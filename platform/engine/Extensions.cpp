/*
 * Wraps delayed callbacks in coroutines and starts them on the host behaviour, whose StartSequence
 * may refuse them.
 */
#include "platform/engine/Extensions.h"

namespace Engine {
namespace {

// The callback is taken by value so that it lives in the coroutine's frame; a reference could
// dangle once the starter returns.
Sequence DelayReal(float seconds, std::function<void()> callback) {
    co_await WaitRealSeconds{seconds};
    if (callback) callback();
}

Sequence DelayUntil(std::function<bool()> check, std::function<void()> callback, float timeDelay) {
    // With a delay of 0 or less, the condition wait comes first.
    if (timeDelay > 0) co_await WaitSeconds{timeDelay};
    co_await WaitUntil{std::move(check)};
    if (callback) callback();
}

} // namespace

SequenceHandle Extensions::StartDelayIgnoreUnscaleAction(Behaviour* host, float seconds,
                                                         std::function<void()> callback) {
    // Without a host there is nothing to run on, so the handle is empty.
    if (!host) return {};
    return host->StartSequence(DelayReal(seconds, std::move(callback)));
}

SequenceHandle Extensions::StartDelayUltil(Behaviour* host, std::function<bool()> check, std::function<void()> callback,
                                           float timeDelay) {
    if (!host) return {};
    return host->StartSequence(DelayUntil(std::move(check), std::move(callback), timeDelay));
}

} // namespace Engine
