#pragma once
// Runs an automation script against the game, a command at a time, ticked before each frame.
// Every line is checked (known command, right arguments) before the first one runs.

#include "apps/dino/automation/Command.h"

#include <memory>
#include <string>

namespace Dino {

class ScriptRunner {
public:
    // Fails (error set) when the text cannot be split or a line is not a valid command.
    bool Load(const std::string& name, const std::string& text, const CommandRegistry& registry);

    // Advances through the commands that can finish now; stops at a running one.
    void Tick(CommandContext& ctx);

    bool finished() const { return next_ >= lines_.size() && !current_; }
    bool failed() const { return !error_.empty(); }
    // "script.txt:12: `expect layer LMainMenu`: what went wrong"
    const std::string& error() const { return error_; }

private:
    std::string Where(const ScriptLine& line) const;

    std::string name_;
    std::vector<ScriptLine> lines_;
    std::vector<std::unique_ptr<Command>> commands_;
    size_t next_ = 0;
    Command* current_ = nullptr;
    size_t currentIndex_ = 0;
    std::string error_;
};

} // namespace Dino
