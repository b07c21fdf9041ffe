#pragma once
// SimulatedVibration: a desktop has no motor; each buzz asked for is recorded with the engine's
// unscaled time and written to the log, so tests and runs can see when it would have buzzed.

#include "platform/services/Vibration.h"

#include <vector>

namespace Engine {

class SimulatedVibration final : public IVibration {
public:
    void Vibrate() override;
    // Time::unscaledTime() of every buzz, oldest first.
    const std::vector<double>& times() const { return times_; }
    void Clear() { times_.clear(); }

private:
    std::vector<double> times_;
};

} // namespace Engine
