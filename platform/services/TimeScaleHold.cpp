/*
 * Counts the holds of all TimeScaleHold objects in file-wide variables, so the first Acquire saves
 * the game's scale and the last Release puts it back.
 */
#include "platform/services/TimeScaleHold.h"

#include "platform/engine/Time.h"

namespace Engine {
namespace {

int g_holds = 0;
float g_gameScale = 1;

} // namespace

void TimeScaleHold::Acquire() {
    if (held_) return;
    held_ = true;
    if (g_holds++ == 0) g_gameScale = Time::timeScale();
    Time::SetTimeScale(0);
}

void TimeScaleHold::Release() {
    if (!held_) return;
    held_ = false;
    // Has to run before the count drops, because Enforce does nothing once g_holds is 0.
    Enforce(); // a wish made since the last check still counts
    if (--g_holds == 0) Time::SetTimeScale(g_gameScale);
}

void TimeScaleHold::Enforce() {
    if (g_holds == 0) return;
    if (const float now = Time::timeScale(); now != 0) {
        g_gameScale = now;
        Time::SetTimeScale(0);
    }
}

bool TimeScaleHold::IsHeld() { return g_holds > 0; }

float TimeScaleHold::GameTimeScale() { return g_holds > 0 ? g_gameScale : Time::timeScale(); }

} // namespace Engine
