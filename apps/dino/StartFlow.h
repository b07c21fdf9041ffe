#pragma once
// The start-up flow as the automation driver sees and steers it: the options that set the
// device, the clock, trusted CAs and scene fields before the first scene, the record of scene
// loads, and the "flow" and "journal" dump sections.
//
// "flow": sceneLoads (scene names in load order), isInitialized (the splash's, the SDK's, the
// game configuration's) and ZuGameConfig's statics. "journal": the counts of ad requests,
// sounds played, analytics events and links opened (Engine::Journal).

#include "apps/dino/CommandLine.h"
#include "apps/dino/automation/StateDump.h"

#include <string>
#include <vector>

namespace Dino {

class StartFlow {
public:
    // Applies --device, --now and --ca-file, installs --scene-field (the types must be
    // registered) and starts recording scene loads. False with `error` for a bad value.
    static bool Install(const AppOptions& options, std::string& error);
    // Headless runs record links instead of opening a browser.
    static void RecordLinks();
    static const std::vector<std::string>& SceneLoads();
    static void AddDumpSections(StateDump& dump);
    // Back to the process-start state (the runtime ends).
    static void Reset();
};

} // namespace Dino
