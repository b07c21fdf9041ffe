/*
 * Hands the object's own transform to LookAtCameraOnlyZ once per frame.
 */
#include "game/play/UILockAtOnlyZ.h"

#include "game/play/Billboard.h"

namespace Dino {

void UILockAtOnlyZ::Update() { LookAtCameraOnlyZ(*transform()); }

} // namespace Dino
