#pragma once
// Delayed actions run as timed sequences on a host behaviour; they end silently, without
// calling back, when the host's object is deactivated or destroyed first.

#include "platform/engine/Component.h"

#include <functional>

namespace Engine {

struct Extensions {
    // Calls `callback` after `seconds` of real time, whatever the time scale.
    static SequenceHandle StartDelayIgnoreUnscaleAction(Behaviour* host, float seconds, std::function<void()> callback);
    // Waits `timeDelay` seconds of scaled time when it is above 0, then until `check()` is true
    // (tested once per frame), then calls `callback`.
    static SequenceHandle StartDelayUltil(Behaviour* host, std::function<bool()> check, std::function<void()> callback,
                                          float timeDelay);
};

} // namespace Engine
