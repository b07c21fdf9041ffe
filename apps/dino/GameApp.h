#pragma once
// The game process: host, runtime, first scene, automation, and the frame loop with its stop
// conditions (--frames, --seconds, script end or failure, quit).

#include "apps/dino/CommandLine.h"
#include "apps/dino/automation/Command.h"
#include "apps/dino/automation/StateDump.h"

namespace Dino {

class GameApp {
public:
    explicit GameApp(AppOptions options);

    // Runs to the end; returns the process exit code (0 ok, 1 a script or start-up failure).
    int Run();

    // Layers beyond the engine register their commands and dump sections here before Run().
    CommandRegistry& commands() { return commands_; }
    StateDump& dump() { return dump_; }

private:
    AppOptions options_;
    CommandRegistry commands_;
    StateDump dump_;
};

} // namespace Dino
