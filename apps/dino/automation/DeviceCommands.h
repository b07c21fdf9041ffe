#pragma once
// The automation commands over the device's stand-ins, and their dump sections:
//
//   network offline|online   the device reports no network (or has it back): connectivity
//                            checks answer NetorkCardDisabled; requests are not blocked
//   notification tap N       the player taps the N-th shown local notification (1 = the
//                            oldest); fails when there is none. Its data becomes the app's
//                            last responded data; it closes itself
//
// Dump sections: "devices" (network, notifications with `shown`, the last responded data,
// vibration times, gallery saves, account-login calls) and "window" (the desktop window's
// mode and rectangle, null headless).

namespace Dino {

class CommandRegistry;
class StateDump;

void AddDeviceCommands(CommandRegistry& registry, StateDump& dump);

} // namespace Dino
