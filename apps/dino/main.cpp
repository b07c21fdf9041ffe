// The game executable: a window by default, or headless for tests and automation.

#include "apps/dino/CommandLine.h"
#include "apps/dino/GameApp.h"
#include "platform/engine/AppHost.h"

#include <csignal>
#include <cstdio>

// Exits with 2 on a bad command line, 0 after help, otherwise with the app's own result. Errors
// are tested first, so they win over a help request.
int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    Dino::ParseResult parsed = Dino::ParseCommandLine(args);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "dino: %s\n%s", parsed.error.c_str(), Dino::UsageText().c_str());
        return 2;
    }
    if (parsed.options.help) {
        std::fputs(Dino::UsageText().c_str(), stdout);
        return 0;
    }
    // Installed before the app is built, so an interrupt during its construction already asks for
    // a quit instead of ending the process.
    std::signal(SIGINT, [](int) { Engine::AppHost::RequestQuitFromSignal(); });
    std::signal(SIGTERM, [](int) { Engine::AppHost::RequestQuitFromSignal(); });
    Dino::GameApp app(parsed.options);
    return app.Run();
}
