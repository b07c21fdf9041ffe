#include "apps/dino/ProgressLine.h"

#include "apps/dino/bot/BotSummary.h"

#include <cmath>
#include <cstdio>

namespace Dino {

std::string ProgressLine::Format(double gameSeconds, const BotSummary& summary) {
    const char* frenzy = summary.frenzies().empty() ? "-" : BotSummary::FrenzyName(summary.frenzies().back());
    char line[160];
    std::snprintf(line, sizeof line, "progress: %4.0f s  level %d  kills %lld  frenzy %s", gameSeconds, summary.level(),
                  static_cast<long long>(std::llround(summary.kills())), frenzy);
    return line;
}

void ProgressLine::Tick(double gameSeconds, const BotSummary& summary) {
    if (gameSeconds + 1e-9 < next_) return;
    if (summary.level() == 0) return; // no game yet: menus and ads come first
    // One line per mark passed, even when a long frame passes several.
    while (next_ <= gameSeconds + 1e-9) next_ += period_;
    std::fprintf(stderr, "%s\n", Format(gameSeconds, summary).c_str());
}

} // namespace Dino
