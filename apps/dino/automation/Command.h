#pragma once
// Automation commands. Each line of a script becomes one command object that is ticked once a
// frame, before the frame runs, until it reports Done or Failed; consecutive commands that
// finish at once all run in the same frame. Later layers add their commands (click, waitfor,
// expect, ads …) by registering a factory under the command's name.

#include "apps/dino/automation/Script.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Engine {
class Runtime;
}

namespace Dino {

class StateDump;

enum class CommandState { Running, Done, Failed };

struct CommandResult {
    CommandState state = CommandState::Done;
    std::string message; // why it failed

    static CommandResult Running() { return {CommandState::Running, {}}; }
    static CommandResult Done() { return {CommandState::Done, {}}; }
    static CommandResult Fail(std::string why) { return {CommandState::Failed, std::move(why)}; }
};

// What commands may touch.
struct CommandContext {
    Engine::Runtime& runtime;
    StateDump& dump;
};

class Command {
public:
    virtual ~Command() = default;
    virtual CommandResult Tick(CommandContext& ctx) = 0;
};

// Builds a command from its arguments (the words after the name); returns nullptr and sets
// `error` when they are wrong, so bad lines fail before anything runs.
using CommandFactory =
    std::function<std::unique_ptr<Command>(const std::vector<std::string>& args, std::string& error)>;

class CommandRegistry {
public:
    void Add(const std::string& name, std::string usage, CommandFactory factory);
    // nullptr with `error` set for an unknown command or bad arguments.
    std::unique_ptr<Command> Build(const ScriptLine& line, std::string& error) const;
    std::vector<std::string> Names() const;

private:
    struct Entry {
        std::string usage;
        CommandFactory factory;
    };
    std::map<std::string, Entry> entries_;
};

// wait, clock, background, dump, quit.
void AddBuiltinCommands(CommandRegistry& registry);

// Helpers for factories.
bool ParseSeconds(const std::string& text, double& out);

} // namespace Dino
