/*
 * Turns script text into numbered lines of words in a single pass, giving up at the first line
 * whose quote is not closed. ParseScript drops blank and comment lines before SplitWords sees
 * them.
 */
#include "apps/dino/automation/Script.h"

#include <sstream>

namespace Dino {

std::optional<std::vector<std::string>> SplitWords(const std::string& line) {
    std::vector<std::string> words;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        if (i >= line.size()) break;
        std::string word;
        // A quote is special only at the start of a word: a"b stays one plain word, while "a b"c
        // gives the two words a b and c. An empty pair of quotes gives an empty word.
        if (line[i] == '"') {
            ++i;
            bool closed = false;
            while (i < line.size()) {
                char c = line[i++];
                // Whatever follows a backslash is taken literally, so \" does not close the word
                // and \n gives n.
                if (c == '\\' && i < line.size()) {
                    word += line[i++];
                } else if (c == '"') {
                    closed = true;
                    break;
                } else {
                    word += c;
                }
            }
            if (!closed) return std::nullopt;
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t') word += line[i++];
        }
        words.push_back(std::move(word));
    }
    return words;
}

ScriptParse ParseScript(const std::string& text) {
    ScriptParse p;
    std::istringstream in(text);
    std::string raw;
    int number = 0;
    while (std::getline(in, raw)) {
        // Skipped lines count too, so messages give the line's place in the file.
        ++number;
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        size_t first = raw.find_first_not_of(" \t");
        if (first == std::string::npos || raw[first] == '#') continue;
        auto words = SplitWords(raw);
        if (!words) {
            p.error = "line " + std::to_string(number) + ": unclosed quote in '" + raw + "'";
            return p;
        }
        p.lines.push_back(ScriptLine{number, raw, std::move(*words)});
    }
    return p;
}

} // namespace Dino
