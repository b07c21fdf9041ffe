#pragma once
// One line on stderr every `period` seconds of game time while a bot plays, so a run without a
// display shows that the game goes on:
//   progress:  60 s  level 7  kills 41  frenzy METEOR_RAIN
// frenzy is the last kind that started ("-" before the first). Marks passed before the first
// game starts print nothing. stdout keeps only the summary.

#include <string>

namespace Dino {

class BotSummary;

class ProgressLine {
public:
    explicit ProgressLine(double period) : period_(period), next_(period) {}

    // Prints when game time has passed the next mark; call once a frame.
    void Tick(double gameSeconds, const BotSummary& summary);

    static std::string Format(double gameSeconds, const BotSummary& summary);

private:
    double period_;
    double next_;
};

} // namespace Dino
