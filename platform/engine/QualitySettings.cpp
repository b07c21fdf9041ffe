#include "platform/engine/QualitySettings.h"

#include <algorithm>

namespace Engine {
namespace {

struct State {
    int level = 2;
    int targetFrameRate = 0;
    bool shadows = true;
};

State& Current() {
    static State state;
    return state;
}

} // namespace

int QualitySettings::GetQualityLevel() { return Current().level; }

void QualitySettings::SetQualityLevel(int index, bool /*applyExpensiveChanges*/) {
    Current().level = std::clamp(index, 0, static_cast<int>(kNames.size()) - 1);
}

int QualitySettings::targetFrameRate() { return Current().targetFrameRate; }
void QualitySettings::SetTargetFrameRate(int fps) { Current().targetFrameRate = fps; }
bool QualitySettings::shadows() { return Current().shadows; }
void QualitySettings::SetShadows(bool on) { Current().shadows = on; }
void QualitySettings::Reset() { Current() = State{}; }

} // namespace Engine
