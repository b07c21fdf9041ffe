#pragma once
// What a timer remembers when the application goes to the background, so that on return it
// can take off the wall-clock time spent away. The mark holds the timer's value at that
// moment: frames that still ran while away (a minimised desktop window) are then not counted
// twice. A return without a mark (the timer was restarted meanwhile, or never saw the
// departure) is no return at all.

#include "platform/engine/WallClock.h"

#include <optional>

namespace ZuSdk {

class ZuBackgroundTime {
public:
    // Going away: remembers the local wall-clock time and the timer's seconds.
    void Leave(double seconds);
    // Coming back: the seconds remembered and the wall-clock seconds elapsed since (never
    // negative, so a clock set back gives no time), or nullopt without a mark. Clears the mark.
    struct Away {
        double seconds;
        double elapsed;
    };
    std::optional<Away> Return();
    // Forgets the mark (the timer was set to a new value).
    void Clear() { marked_ = false; }
    bool marked() const { return marked_; }
    const Engine::LocalDateTime& timePause() const { return timePause_; }

private:
    Engine::LocalDateTime timePause_;
    double seconds_ = 0;
    bool marked_ = false;
};

} // namespace ZuSdk
