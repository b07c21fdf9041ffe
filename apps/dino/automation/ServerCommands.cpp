/*
 * Checks the words of a `server` or `expect requests` line when the command is built, and packs
 * the work into a function that runs against the demo server at the tick. ServerCommand holds the
 * shared part: it finds the running server, fails if there is none, and turns the function's
 * returned string into the result. A malformed line is therefore caught before the script starts,
 * a missing server only when the line runs.
 */
#include "apps/dino/automation/ServerCommands.h"

#include "apps/dino/automation/StateDump.h"
#include "apps/dino/demo/DemoServer.h"

#include <charconv>
#include <functional>

namespace Dino {
namespace {

class ServerCommand : public Command {
public:
    explicit ServerCommand(std::function<std::string(DemoServer&)> act) : act_(std::move(act)) {}
    CommandResult Tick(CommandContext&) override {
        DemoServer* server = DemoServer::Current();
        if (!server) return CommandResult::Fail("no demo server: start the game with --demo-server");
        // An empty string means success; other text becomes the failure message.
        std::string failure = act_(*server);
        return failure.empty() ? CommandResult::Done() : CommandResult::Fail(std::move(failure));
    }

private:
    std::function<std::string(DemoServer&)> act_;
};

// The whole text must be a non-negative int: 3x stops before the end, -1 parses but is below zero,
// and empty or overflowing text sets ec.
bool ParseCount(const std::string& text, int& out) {
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && ptr == text.data() + text.size() && out >= 0;
}

bool IsPath(const std::string& text) { return text.starts_with("/") && text.find('?') == std::string::npos; }

constexpr const char* kUsage = "server fail PATH STATUS|reset|stall|garbage|ok | server version NAME V";

} // namespace

std::unique_ptr<Command> BuildServerExpect(const std::vector<std::string>& args, std::string& error) {
    if (args.empty() || args[0] != "requests") return nullptr;
    int want = 0;
    if (args.size() != 3 || !IsPath(args[1]) || !ParseCount(args[2], want)) {
        error = "expected: expect requests PATH N (PATH starts with '/', N a count)";
        return nullptr;
    }
    const std::string path = args[1];
    // The captures are copies, so the command does not depend on args outliving this call. The
    // count is read at the tick and must match exactly: 3 requests fail an expected 2.
    return std::make_unique<ServerCommand>([path, want](DemoServer& server) -> std::string {
        const int have = server.Requests(path);
        if (have == want) return "";
        return path + " had " + std::to_string(have) + " requests, expected " + std::to_string(want);
    });
}

void AddServerCommands(CommandRegistry& r, StateDump& dump) {
    r.Add("server", kUsage, [](const auto& args, std::string& error) -> std::unique_ptr<Command> {
        if (args.size() == 3 && args[0] == "fail" && IsPath(args[1])) {
            const std::string path = args[1];
            // Tested before ParseDemoFault because ok removes the path's fault instead of setting
            // one.
            if (args[2] == "ok")
                return std::make_unique<ServerCommand>([path](DemoServer& s) {
                    s.ClearFault(path);
                    return std::string();
                });
            if (const std::optional<DemoFault> fault = ParseDemoFault(args[2]))
                return std::make_unique<ServerCommand>([path, f = *fault](DemoServer& s) {
                    s.SetFault(path, f);
                    return std::string();
                });
            error = "not a fault: '" + args[2] + "' (a status 100-599, reset, stall, garbage or ok)";
            return nullptr;
        }
        int version = 0;
        if (args.size() == 3 && args[0] == "version") {
            // Unlike ParseCount this lets negative numbers through; 1.2 is refused because parsing
            // stops at the dot.
            const auto [ptr, ec] = std::from_chars(args[2].data(), args[2].data() + args[2].size(), version);
            if (ec != std::errc() || ptr != args[2].data() + args[2].size()) {
                error = "not a version number: '" + args[2] + "'";
                return nullptr;
            }
            const std::string name = args[1];
            return std::make_unique<ServerCommand>([name, version](DemoServer& s) {
                s.SetVersion(name, version);
                return std::string();
            });
        }
        error = std::string("expected: ") + kUsage;
        return nullptr;
    });
    dump.AddSection("demoServer", []() -> nlohmann::ordered_json {
        DemoServer* server = DemoServer::Current();
        // Becomes a JSON null, which tells a run without the server from one that has had no
        // requests.
        if (!server) return nullptr;
        return {{"url", server->Url()}, {"requests", server->RequestCounts()}};
    });
}

} // namespace Dino
