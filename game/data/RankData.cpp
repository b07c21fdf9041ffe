/*
 * Parses the ranking text into rows in reverse line order. RankData::FromText cuts the text into
 * line views, walks them backwards and lets RankItem::FromLine accept or refuse each one. The
 * views point into the caller's text; accepted rows own copies of their name and country.
 */
#include "game/data/RankData.h"
#include "platform/engine/TextTrim.h"

#include "platform/engine/Log.h"

#include <charconv>

namespace Dino {
std::optional<RankItem> RankItem::FromLine(std::string_view data) {
    if (!data.empty() && data.back() == '\r') data.remove_suffix(1);
    std::string_view fields[3];
    size_t start = 0;
    for (int i = 0; i < 3; ++i) {
        if (start > data.size()) return std::nullopt;
        const size_t comma = data.find(',', start);
        fields[i] = data.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
        // One past the size marks that no field is left; after a trailing comma `start` equals the
        // size, so an empty field still counts.
        start = comma == std::string_view::npos ? data.size() + 1 : comma + 1;
    }
    std::string_view score = Engine::TrimWhiteSpace(fields[2]);
    if (!score.empty() && score.front() == '+') score.remove_prefix(1);
    int point = 0;
    const auto [end, ec] = std::from_chars(score.data(), score.data() + score.size(), point);
    // A score such as "12k" stops the parse before its end and is refused.
    if (score.empty() || ec != std::errc() || end != score.data() + score.size()) return std::nullopt;
    RankItem item;
    item.point = point;
    item.name = std::string(Engine::TrimWhiteSpace(fields[0]));
    item.country = std::string(Engine::TrimWhiteSpace(fields[1]));
    return item;
}

RankData RankData::FromText(std::string_view text, std::string_view source) {
    std::vector<std::string_view> lines;
    for (size_t start = 0; start <= text.size();) {
        const size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    RankData data;
    data.datas.reserve(lines.size());
    // Testing before decrementing lets the unsigned index reach 0 without wrapping; `i` + 1 is
    // then the line's number in the text.
    for (size_t i = lines.size(); i-- > 0;) {
        if (std::optional<RankItem> item = RankItem::FromLine(lines[i])) {
            data.datas.push_back(std::move(*item));
        } else if (!Engine::TrimWhiteSpace(lines[i]).empty()) {
            Engine::Log::Warning("ranking " + std::string(source) + " line " + std::to_string(i + 1) +
                                 ": expected \"name,country,score\"; line skipped");
        }
    }
    return data;
}

} // namespace Dino
