#pragma once
// Commands about the game in the arena and the screens' state:
//
//   expect field LAYER[/PATH] F[.G] VALUE   the field F of the layer's component (or of the
//                                          first component of the object at PATH that has F)
//                                          equals VALUE; F.G follows the reference field F to
//                                          the component it names and reads its field G
//                                          (`expect field LLuckySpin spinWheel.spinning false`)
//   expect toast "TEXT"                    a toast on screen shows TEXT, or has it queued
//   game eat LEVEL N                       the player eats N enemies of LEVEL, each through
//                                          the controller's bite (EnemyAttacked: EXP, streak,
//                                          kills, unlock progress)
//   game kills LEVEL N                     N kills of LEVEL counted for the game, nothing else
//                                          (UpdateKill)
//   game die                               the player's dinosaur loses all its hearts
//
// VALUE is compared as `expect dump` compares (JSON when it parses, numbers by value). The
// `game` commands fail while no game is being played. The dump section "game" holds the
// controller's state: level, isPlaying, the pause count, exp, totalKill, kills by level,
// reviveCount, streaks and the frenzy countdown; null without a controller.

#include "apps/dino/automation/Command.h"

#include <memory>
#include <string>
#include <vector>

namespace Dino {

class StateDump;

void AddGameCommands(CommandRegistry& registry, StateDump& dump);

// The `expect field` and `expect toast` forms; nullptr with `error` empty when `args` are not
// one of them.
std::unique_ptr<Command> BuildGameExpect(const std::vector<std::string>& args, std::string& error);

} // namespace Dino
