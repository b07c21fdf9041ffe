#pragma once
// SimulatedHaptics: the desktop and test stand-in for the haptics library. A desktop has no
// motor, so it is not supported unless a test says otherwise. Every pulse requested is kept
// in memory and written to the log, played or not, so tests and runs can count them.

#include "platform/services/Haptics.h"

#include <vector>

namespace Engine {

enum class HapticKind { Constant = 0, LightImpact = 1, MediumImpact = 2 };

struct HapticPulse {
    HapticKind kind = HapticKind::Constant;
    float amplitude = 0; // Constant only
    float frequency = 0; // Constant only
    float duration = 0;  // Constant only, seconds
    bool played = false; // false when the device did not support haptics
};

class SimulatedHaptics final : public IHaptics {
public:
    explicit SimulatedHaptics(bool supported = false) : supported_(supported) {}

    bool IsSupported() const override { return supported_; }
    void PlayConstant(float amplitude, float frequency, float duration) override;
    void LightImpact() override;
    void MediumImpact() override;

    void SetSupported(bool supported) { supported_ = supported; }
    // Every request, oldest first.
    const std::vector<HapticPulse>& pulses() const { return pulses_; }
    // Requests that reached the (simulated) motor.
    int playedCount() const;
    void Clear() { pulses_.clear(); }

private:
    void Request(HapticPulse pulse);

    bool supported_;
    std::vector<HapticPulse> pulses_;
};

} // namespace Engine
