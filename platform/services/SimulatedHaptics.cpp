/*
 * Brings three kinds of pulse onto one path: each play call builds a HapticPulse and hands it to
 * Request, which stamps, logs and stores it for playedCount to count.
 */
#include "platform/services/SimulatedHaptics.h"

#include "platform/engine/Log.h"

#include <algorithm>
#include <cstdio>

namespace Engine {

void SimulatedHaptics::Request(HapticPulse pulse) {
    // Stamped from the support flag at the moment of the request, so a later SetSupported leaves
    // stored pulses as they were.
    pulse.played = supported_;
    char line[160];
    const char* state = pulse.played ? "played" : "not supported, ignored";
    switch (pulse.kind) {
        case HapticKind::Constant:
            std::snprintf(line, sizeof line, "Haptics: constant amplitude %.3f frequency %.3f duration %.3f s (%s)",
                          pulse.amplitude, pulse.frequency, pulse.duration, state);
            break;
        case HapticKind::LightImpact: std::snprintf(line, sizeof line, "Haptics: light impact (%s)", state); break;
        case HapticKind::MediumImpact: std::snprintf(line, sizeof line, "Haptics: medium impact (%s)", state); break;
    }
    Log::Debug(line);
    pulses_.push_back(pulse);
}

void SimulatedHaptics::PlayConstant(float amplitude, float frequency, float duration) {
    Request({HapticKind::Constant, amplitude, frequency, duration});
}

// The members left out keep their defaults, so the three Constant-only numbers are stored as 0.
void SimulatedHaptics::LightImpact() { Request({HapticKind::LightImpact}); }

void SimulatedHaptics::MediumImpact() { Request({HapticKind::MediumImpact}); }

int SimulatedHaptics::playedCount() const {
    return static_cast<int>(
        std::count_if(pulses_.begin(), pulses_.end(), [](const HapticPulse& p) { return p.played; }));
}

} // namespace Engine
