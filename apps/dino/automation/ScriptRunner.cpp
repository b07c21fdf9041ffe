/*
 * Builds a command for each line up front, then runs them in order, one Tick passing through as
 * many as finish at once. commands_ and lines_ are matched by index, which is how a failure finds
 * the line to quote.
 */
#include "apps/dino/automation/ScriptRunner.h"

namespace Dino {

std::string ScriptRunner::Where(const ScriptLine& line) const {
    return name_ + ":" + std::to_string(line.number) + ": `" + line.text + "`";
}

bool ScriptRunner::Load(const std::string& name, const std::string& text, const CommandRegistry& registry) {
    name_ = name;
    ScriptParse parse = ParseScript(text);
    if (!parse.error.empty()) {
        error_ = name + ": " + parse.error;
        return false;
    }
    lines_ = std::move(parse.lines);
    for (const ScriptLine& line : lines_) {
        std::string why;
        auto cmd = registry.Build(line, why);
        if (!cmd) {
            error_ = Where(line) + ": " + why;
            return false;
        }
        commands_.push_back(std::move(cmd));
    }
    return true;
}

void ScriptRunner::Tick(CommandContext& ctx) {
    while (!failed()) {
        if (!current_) {
            if (next_ >= lines_.size()) return;
            // next_ moves on as soon as a command starts, so finished() must also check current_
            // while the last one runs.
            currentIndex_ = next_++;
            current_ = commands_[currentIndex_].get();
        }
        CommandResult r = current_->Tick(ctx);
        // current_ is kept, so the next Tick resumes this same command.
        if (r.state == CommandState::Running) return;
        if (r.state == CommandState::Failed) {
            error_ = Where(lines_[currentIndex_]) + ": " + r.message;
            current_ = nullptr;
            return;
        }
        current_ = nullptr;
    }
}

} // namespace Dino
