/*
 * The registry maps a command name to a factory and its usage text, and Build turns a script line
 * into a command or an error that quotes the usage. The built-in factories check their arguments
 * straight away and capture the parsed values in a lambda, which runs at the command's turn in the
 * script. Most built-ins finish in a single tick through InstantCommand; WaitCommand is the one
 * here that spans frames.
 */
#include "apps/dino/automation/Command.h"

#include "apps/dino/automation/StateDump.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"
#include "platform/engine/WallClock.h"

#include <cmath>
#include <csignal>
#include <cstdio>

namespace Dino {

// The text must be used up, so "5s" fails. stod throws for text with no number and for overflow
// such as "1e999", and both become false; "inf" and "nan" parse but are refused by isfinite. `out`
// may be changed even when the result is false.
bool ParseSeconds(const std::string& text, double& out) {
    try {
        size_t used = 0;
        out = std::stod(text, &used);
        return used == text.size() && std::isfinite(out) && out >= 0;
    } catch (...) {
        return false;
    }
}

void CommandRegistry::Add(const std::string& name, std::string usage, CommandFactory factory) {
    // Adding a name a second time replaces the earlier entry.
    entries_[name] = Entry{std::move(usage), std::move(factory)};
}

std::vector<std::string> CommandRegistry::Names() const {
    std::vector<std::string> names;
    for (const auto& [name, e] : entries_) names.push_back(name);
    return names;
}

// The line must have at least one word, since front() is read without a check.
std::unique_ptr<Command> CommandRegistry::Build(const ScriptLine& line, std::string& error) const {
    const std::string& name = line.words.front();
    auto it = entries_.find(name);
    if (it == entries_.end()) {
        error = "unknown command '" + name + "'";
        return nullptr;
    }
    std::vector<std::string> args(line.words.begin() + 1, line.words.end());
    std::string why;
    auto cmd = it->second.factory(args, why);
    // The factory's reason comes first, then the usage: "wait x" gives "not a number of seconds:
    // 'x' (usage: wait SECONDS)".
    if (!cmd) error = (why.empty() ? std::string("bad arguments") : why) + " (usage: " + it->second.usage + ")";
    return cmd;
}

namespace {

// Counts frame time (unscaled), so a paused game still lets scripts move on.
class WaitCommand : public Command {
public:
    explicit WaitCommand(double seconds) : left_(seconds) {}
    CommandResult Tick(CommandContext&) override {
        // The first tick subtracts nothing, because that frame time passed before the wait began.
        // With 0.5 s frames, "wait 1" finishes on its third tick, and "wait 0" on its first.
        if (started_) left_ -= Engine::Time::unscaledDeltaTime();
        started_ = true;
        // The margin absorbs rounding: taking 0.1 from 1.0 ten times leaves about 1e-16, which
        // would otherwise cost one more frame.
        return left_ > 1e-9 ? CommandResult::Running() : CommandResult::Done();
    }

private:
    double left_;
    bool started_ = false;
};

// Adapts a function to the Command interface; it is the function's result that decides whether the
// command is finished.
class InstantCommand : public Command {
public:
    explicit InstantCommand(std::function<CommandResult(CommandContext&)> fn) : fn_(std::move(fn)) {}
    CommandResult Tick(CommandContext& ctx) override { return fn_(ctx); }

private:
    std::function<CommandResult(CommandContext&)> fn_;
};

std::unique_ptr<Command> Instant(std::function<CommandResult(CommandContext&)> fn) {
    return std::make_unique<InstantCommand>(std::move(fn));
}

bool OneArg(const std::vector<std::string>& args, std::string& error) {
    if (args.size() == 1) return true;
    error = "expected one argument, got " + std::to_string(args.size());
    return false;
}

} // namespace

void AddBuiltinCommands(CommandRegistry& r) {
    r.Add("wait", "wait SECONDS", [](const auto& args, std::string& error) -> std::unique_ptr<Command> {
        double s;
        if (!OneArg(args, error)) return nullptr;
        if (!ParseSeconds(args[0], s)) {
            error = "not a number of seconds: '" + args[0] + "'";
            return nullptr;
        }
        return std::make_unique<WaitCommand>(s);
    });
    r.Add("clock", "clock +SECONDS|-SECONDS", [](const auto& args, std::string& error) -> std::unique_ptr<Command> {
        double s;
        if (!OneArg(args, error)) return nullptr;
        // The sign is required and removed before parsing. As ParseSeconds refuses negatives,
        // "+-5" is an error, and the size test refuses a lone "+".
        if (args[0].size() < 2 || (args[0][0] != '+' && args[0][0] != '-') || !ParseSeconds(args[0].substr(1), s)) {
            error = "expected +SECONDS or -SECONDS, got '" + args[0] + "'";
            return nullptr;
        }
        if (args[0][0] == '-') s = -s;
        return Instant([s](CommandContext&) {
            Engine::WallClock::Advance(s);
            return CommandResult::Done();
        });
    });
    r.Add("background", "background SECONDS", [](const auto& args, std::string& error) -> std::unique_ptr<Command> {
        double s;
        if (!OneArg(args, error)) return nullptr;
        if (!ParseSeconds(args[0], s)) {
            error = "not a number of seconds: '" + args[0] + "'";
            return nullptr;
        }
        // The app is suspended while away: no frames run, only the wall clock moves.
        return Instant([s](CommandContext& ctx) {
            ctx.runtime.SetPaused(true);
            // Moved between pause and resume, so code that runs on resume already sees the later
            // time.
            Engine::WallClock::Advance(s);
            ctx.runtime.SetPaused(false);
            return CommandResult::Done();
        });
    });
    r.Add("dump", "dump FILE", [](const auto& args, std::string& error) -> std::unique_ptr<Command> {
        if (!OneArg(args, error)) return nullptr;
        std::string file = args[0];
        return Instant([file](CommandContext& ctx) {
            std::string why;
            return ctx.dump.WriteTo(file, why) ? CommandResult::Done() : CommandResult::Fail("dump failed: " + why);
        });
    });
    r.Add("crash", "crash", [](const auto& args, std::string& error) -> std::unique_ptr<Command> {
        if (!args.empty()) {
            error = "crash takes no arguments";
            return nullptr;
        }
        // As the system killing the app: no quit hooks, no save, no destructors.
        return Instant([](CommandContext&) {
            // SIGKILL cannot be caught and discards buffered output, so the C streams are flushed
            // first to keep the log.
            std::fflush(nullptr);
            std::raise(SIGKILL);
            // Gives the lambda its CommandResult return type; the signal ends the process before
            // this.
            return CommandResult::Done();
        });
    });
    r.Add("quit", "quit", [](const auto& args, std::string& error) -> std::unique_ptr<Command> {
        if (!args.empty()) {
            error = "quit takes no arguments";
            return nullptr;
        }
        return Instant([](CommandContext& ctx) {
            ctx.runtime.Quit();
            return CommandResult::Done();
        });
    });
}

} // namespace Dino
