#pragma once
// Automation scripts: one command a line, words separated by spaces, "double quotes" around a
// word with spaces (\" and \\ inside). Blank lines and lines starting with # are skipped.

#include <optional>
#include <string>
#include <vector>

namespace Dino {

struct ScriptLine {
    int number = 0;                 // 1-based line in the file
    std::string text;               // the line as written, for messages
    std::vector<std::string> words; // command name first
};

struct ScriptParse {
    std::vector<ScriptLine> lines;
    std::string error; // "line N: ..." when a line cannot be split
};

ScriptParse ParseScript(const std::string& text);
// Splits one line into words; nullopt when a quote is not closed.
std::optional<std::vector<std::string>> SplitWords(const std::string& line);

} // namespace Dino
