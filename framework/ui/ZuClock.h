#pragma once
// ZuClock: a minutes:seconds flip clock counting `countdown` down once a second (scaled
// time), for short timers. Whole hours are left out of the display. The step that takes the
// count below 0 is its last; the clock then rests on 00:00.

#include "framework/ui/ZuClockItem.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

#include <cstdint>
#include <vector>

namespace ZuSdk {

class ZuClock : public Engine::Behaviour {
public:
    using Cells = std::vector<Engine::Ref<ZuClockItem>>; // [tens, ones]

    Cells itemSecs, itemMins;
    float countdown = 0;     // seconds left
    float countdownTest = 0; // developers' value for Test()

    template <class B>
    static void Reflect(B& b) {
        b.Field("itemSecs", &ZuClock::itemSecs)
            .Field("itemMins", &ZuClock::itemMins)
            .Field("countdown", &ZuClock::countdown)
            .Field("countdownTest", &ZuClock::countdownTest);
    }

    // Shows `seconds` (negative or non-finite: 0) and restarts the count. Logged and refused
    // while the object is inactive.
    void Setup(float seconds);
    void ShowTime(bool isAnim);
    void SetText(int num, const Cells& texts, bool isAnim) { ZuShowOnCells(num, texts, isAnim); }
    void Test() { Setup(countdownTest); }
    // Whether a count is running.
    bool isCounting() const { return counting_; }

    void OnDisable() override;

private:
    Engine::Sequence Count(uint64_t run);

    Engine::SequenceHandle count_;
    uint64_t run_ = 0;
    bool counting_ = false;
};

} // namespace ZuSdk
