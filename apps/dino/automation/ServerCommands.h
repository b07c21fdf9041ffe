#pragma once
// Commands about the --demo-server (see DemoServer.h):
//
//   server fail PATH STATUS|reset|stall|garbage   requests at PATH get that answer from now on
//   server fail PATH ok                           and their own answer again
//   server version NAME V                         the package list gives package NAME version V
//   expect requests PATH N                        N requests arrived at PATH since the start
//
// PATH is a request path without query ("/1.0/android/demo_pack"). Each fails when the game
// runs without --demo-server. The dump section "demoServer" lists the requests by path.

#include "apps/dino/automation/Command.h"

#include <memory>
#include <string>
#include <vector>

namespace Dino {

class StateDump;

void AddServerCommands(CommandRegistry& registry, StateDump& dump);

// `expect requests PATH N`; nullptr with `error` empty when `args` are another form of expect.
std::unique_ptr<Command> BuildServerExpect(const std::vector<std::string>& args, std::string& error);

} // namespace Dino
