#pragma once
// The pictures of the two idle-income screens: the gold tree's garden and its four growth
// drawings, the rays behind a ripe tree, and the offline reward's treasure chest, clock and
// loading spinner.

#include "tools/images/Painter.h"

namespace Tools {

// The garden seen through the tree screen's window: sky, hills, a fence and the lawn.
void TreeGarden(Painter& p, float w, float h);
// stage 0 bare soil, 1 sapling, 2 leafy tree, 3 tree hung with coins. Every stage stands on the
// same mound, its foot at the bottom centre, so swapping drawings does not jump.
void TreeStage(Painter& p, float w, float h, int stage);
// Soft golden rays for behind the ripe tree (turned at run time).
void TreeRays(Painter& p, float w, float h);
// An open chest brimming with coins.
void OfflineChest(Painter& p, float w, float h);
// An alarm clock face for the time-away bar.
void OfflineClock(Painter& p, float s);
// A ring of dots fading round the circle: white, turned at run time.
void LoadingSpinner(Painter& p, float s);

} // namespace Tools
