#pragma once
// Automation that stages moments of a game in the arena, for screenshots and checks of what the
// player sees (each needs a running game, `--start-game`, and finishes at once):
//   arena calm                   regular spawns and the frenzy clock stop: the arena holds still
//   arena level N                the player jumps to level N with empty EXP, as an accepted
//                                breakthrough would
//   arena enemy LEVEL X Z        a standing enemy of LEVEL at ground point (X, Z), facing the centre
//   arena player X Z|top         the player moves to (X, Z), or to x = X on the top border of the pad
//   arena bite LEVEL [STREAK]    the player eats an enemy of LEVEL beside it, as the STREAKth bite
//                                of a streak
//   arena boss [stun]            the boss enters now; with `stun` it already stands dazed where it
//                                was heading, two wall hits taken
//   arena giant                  the giant form (LEVEL_MAX) starts
// These change the game's state directly: they are for staging, never for a bot's play.

namespace Dino {

class CommandRegistry;

void AddArenaCommands(CommandRegistry& registry);

} // namespace Dino
