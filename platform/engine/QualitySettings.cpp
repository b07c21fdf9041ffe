/*
 * Holds the quality level, frame rate target and shadow switch in one static record that the
 * accessors read and write directly.
 */
#include "platform/engine/QualitySettings.h"

#include <algorithm>

namespace Engine {
namespace {

struct QualityState {
    int level = 2;
    int targetFrameRate = 0;
    bool shadows = true;
};

QualityState& Quality() {
    static QualityState state;
    return state;
}

} // namespace

int QualitySettings::GetQualityLevel() { return Quality().level; }

void QualitySettings::SetQualityLevel(int index, bool /*applyExpensiveChanges*/) {
    // With three names the valid range is 0 to 2, so 7 is stored as 2 and -1 as 0.
    Quality().level = std::clamp(index, 0, static_cast<int>(kNames.size()) - 1);
}

int QualitySettings::targetFrameRate() { return Quality().targetFrameRate; }
void QualitySettings::SetTargetFrameRate(int fps) { Quality().targetFrameRate = fps; }
bool QualitySettings::shadows() { return Quality().shadows; }
void QualitySettings::SetShadows(bool on) { Quality().shadows = on; }
// Assigning a fresh record keeps the defaults in one place, the member initialisers.
void QualitySettings::Reset() { Quality() = QualityState{}; }

} // namespace Engine
