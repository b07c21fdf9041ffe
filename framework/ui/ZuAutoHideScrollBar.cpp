/*
 * Compares each reported value with the last one stored, not the last one seen, so small steps add
 * up until they exceed rangeChange.
 */
#include "framework/ui/ZuAutoHideScrollBar.h"

#include "platform/engine/Log.h"

#include <cmath>
#include <string>

namespace ZuSdk {

void ZuAutoHideScrollBar::OnValueChange(float value) {
    const float moved = std::abs(value - lastValue);
    Engine::Log::Debug("value: " + std::to_string(value));
    Engine::Log::Debug("Mathf.Abs(value-lastValue): " + std::to_string(moved));
    if (moved > rangeChange) lastValue = value;
}

} // namespace ZuSdk
