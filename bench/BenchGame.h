#pragma once
// What the benchmarks that play the real game share: the runtime configured from the game's
// options as a headless run has it, and the app's services for the length of a scope.

#include "apps/dino/CommandLine.h"
#include "apps/dino/GameSetup.h"
#include "platform/engine/Runtime.h"

namespace DinoBench {

inline Engine::RuntimeConfig RuntimeConfigOf(const Dino::AppOptions& options) {
    Engine::RuntimeConfig config;
    config.assetsDir = options.assetsDir;
    config.dataDir = options.dataDir;
    config.seed = options.seed;
    config.fixedFrameTime = options.dt;
    return config;
}

// Starts the services on construction (after the runtime and the type registration) and
// stops them before the runtime goes.
class ScopedServices {
public:
    explicit ScopedServices(const Dino::AppOptions& options) { Dino::StartServices(options); }
    ~ScopedServices() { Dino::StopServices(); }
    ScopedServices(const ScopedServices&) = delete;
    ScopedServices& operator=(const ScopedServices&) = delete;
};

} // namespace DinoBench
