#pragma once
// The automation command `ads grant|decline|fail` and the dump section "ads", both over the
// simulated ad mediation SDK. `ads` decides the full-screen ad that is up, or else the next one
// shown: grant watches it to the end (a rewarded ad grants its reward), decline closes it
// early, fail makes it fail to display. It finishes at once; the ad reacts in the next frame.

namespace Dino {

class CommandRegistry;
class StateDump;

void AddAdsCommands(CommandRegistry& registry, StateDump& dump);

} // namespace Dino
