#pragma once
// The automation command `review ok|unprepared|error` and the dump section "review", over the
// in-app review stand-in. `review` chooses how the stand-in answers the calls made from then
// on: ok prepares and launches, unprepared fails to prepare, error prepares but fails to
// launch. It finishes at once. The dump shows the answer, the calls counted and the rating
// component's state.

namespace Dino {

class CommandRegistry;
class StateDump;

void AddReviewCommands(CommandRegistry& registry, StateDump& dump);

} // namespace Dino
