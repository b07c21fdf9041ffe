#pragma once
// IHaptics: what the game needs from a haptics library. SimulatedHaptics stands in for it; a
// real library's adapter replaces it through Services::SetHaptics.
// Amplitudes and frequencies are 0-1 (0 frequency: the motor's own), durations seconds.
// Main thread only.

namespace Engine {

class IHaptics {
public:
    virtual ~IHaptics() = default;
    // Whether the device can play haptics at all; the other calls do nothing when it cannot.
    virtual bool IsSupported() const = 0;
    virtual void PlayConstant(float amplitude, float frequency, float duration) = 0;
    virtual void LightImpact() = 0;
    virtual void MediumImpact() = 0;
};

} // namespace Engine
