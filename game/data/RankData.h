#pragma once
// The built-in ranking: competitors read from a text resource at every start, never saved.
// Text format: one competitor a line, "name,country,score" (score a whole number of kills),
// lowest score first, so that the last line becomes rank 1.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Dino {

struct RankItem {
    int point = 0; // score, kills
    std::string name;
    std::string country; // two-letter code

    RankItem() = default;
    // A row from one line: fields split at ",", name, country, score. Surrounding spaces and a
    // trailing "\r" are dropped. nullopt when the line has fewer than three fields or the score
    // is not a whole number in the 32-bit range; fields after the third are ignored.
    static std::optional<RankItem> FromLine(std::string_view data);
};

struct RankData {
    // Index i is rank i + 1; scores fall as the index grows.
    std::vector<RankItem> datas;

    // Rows of `text`, built from the last line to the first. Lines that are not rows (blank,
    // too few fields, bad score) are skipped; each non-blank one is logged with its line number
    // and `source`.
    static RankData FromText(std::string_view text, std::string_view source);
};

} // namespace Dino
