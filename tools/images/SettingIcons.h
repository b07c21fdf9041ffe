#pragma once
// The icons of the settings popup (sound, music, vibration, country, the check box and its tick) and
// the developer panel's eye, open and shut. `s` is the square side in pixels; dark outlines
// like the rest of the UI.

#include "tools/images/Painter.h"

namespace Tools {

void IconSound(Painter& p, float s);
void IconMusic(Painter& p, float s);
void IconVibration(Painter& p, float s);
// A globe, beside the country's flag.
void IconGlobe(Painter& p, float s);
void CheckBox(Painter& p, float s);
void CheckTick(Painter& p, float s);
void IconEye(Painter& p, float s, bool open);

} // namespace Tools
