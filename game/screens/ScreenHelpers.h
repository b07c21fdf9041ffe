#pragma once
// Small helpers shared by the in-play screens.

#include "game/data/BonusType.h"
#include "game/play/ObjectActive.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Image.h"

#include <string>
#include <string_view>

namespace Engine {
class GameObject;
}

namespace Dino {

// Shows the image `path` at its native size with the sprite's pivot, at local position zero,
// so species icons of different shapes stand on the same point. No image (an empty path or
// a missing file) hides it.
void SetSpriteWithPivot(Engine::Image* image, const std::string& path);

// Shows the image `path` in the image's own rectangle; no image hides it.
void SetSprite(Engine::Image* image, const std::string& path);

// The species icon of a player level, through the tuning tables and the static assets; empty
// when either is missing.
std::string DinoIconForLevel(int level);

// A number in the invariant default format: whole values without decimals ("40"), others with
// the shortest round-trip digits ("12.5").
// Floats print their own shortest digits (12.3f is "12.3", not its double expansion).
std::string FormatNumber(double value);
std::string FormatNumber(float value);

// "F0": rounded half away from zero, no decimals ("35" for 35.4, "-3" for -2.5).
std::string FormatF0(double value);

} // namespace Dino
