#pragma once
// IVibration: the device's vibration motor, one fixed buzz per call (the platform's default
// length). SimulatedVibration stands in for it; a real adapter replaces it through
// Services::SetVibration. Main thread only.

namespace Engine {

class IVibration {
public:
    virtual ~IVibration() = default;
    virtual void Vibrate() = 0;
};

} // namespace Engine
