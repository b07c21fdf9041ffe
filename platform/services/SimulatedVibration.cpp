/*
 * Appends the engine's unscaled time for each buzz and logs that same stored value.
 */
#include "platform/services/SimulatedVibration.h"

#include "platform/engine/Log.h"
#include "platform/engine/Time.h"

namespace Engine {

void SimulatedVibration::Vibrate() {
    times_.push_back(Time::unscaledTime());
    Log::Debug("Vibration: buzz at " + std::to_string(times_.back()) + " s");
}

} // namespace Engine
