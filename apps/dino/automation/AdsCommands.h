#pragma once
// The automation commands `ads grant|decline|fail|show` and the dump section "ads", both over the
// simulated ad mediation SDK. `ads` decides the full-screen ad that is up, or else the next one
// shown: grant watches it to the end (a rewarded ad grants its reward), decline closes it
// early, fail makes it fail to display. It finishes at once; the ad reacts in the next frame.
//
// `ads show interstitial|rewarded PLACEMENT` opens a test ad as the game would: it initialises
// the simulated SDK if nothing has yet (with an automation key), loads the automation ad unit
// of that format (again after a miss), and shows it at PLACEMENT. It finishes in the frame
// the ad is up (or failed to display, as a scripted `ads fail` asks), and fails if the SDK is
// not ready within 30 s of frame time or an ad is already up.

namespace Dino {

class CommandRegistry;
class StateDump;

void AddAdsCommands(CommandRegistry& registry, StateDump& dump);

} // namespace Dino
