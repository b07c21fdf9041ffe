#pragma once
// ZuCountUpLite: counts whole seconds up on one label, without end, in the colon formats
// ("05", "01:15", "01:02:05", "01 day, 01:01:01"). It shows the whole seconds passed and
// steps each time another whole second is reached, on scaled frame time. After the
// background a running count adds the wall-clock time spent away.

#include "framework/ui/ZuBackgroundTime.h"
#include "framework/ui/ZuCountDownType.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Text.h"

#include <cstdint>

namespace ZuSdk {

class ZuCountUpLite : public Engine::Behaviour {
public:
    // --- set in the template ---
    Engine::Ref<Engine::Text> txtCountDown;
    ZuCountDownType typeCountDown = ZuCountDownType::SECONDS; // the minimum with autoChangeType
    bool showSecondText = false;
    bool autoChangeType = false;
    // --- state ---
    bool isCountDone = true; // not counting
    int seconds = 0;         // whole seconds shown
    float secondReal = 0;    // exact seconds counted
    float delay = 0;         // time to the next whole second, waited before the first step

    template <class B>
    static void Reflect(B& b) {
        b.Field("txtCountDown", &ZuCountUpLite::txtCountDown)
            .Field("typeCountDown", &ZuCountUpLite::typeCountDown)
            .Field("showSecondText", &ZuCountUpLite::showSecondText)
            .Field("autoChangeType", &ZuCountUpLite::autoChangeType)
            .Field("isCountDone", &ZuCountUpLite::isCountDone)
            .Field("seconds", &ZuCountUpLite::seconds)
            .Field("secondReal", &ZuCountUpLite::secondReal)
            .Field("delay", &ZuCountUpLite::delay);
    }

    // Stops and shows `secondTemp`'s whole seconds (59.25 shows 59 and steps to 60 0.75 s after
    // the start). Negative or non-finite values count as 0.
    void SetSeconds(float secondTemp);
    // Logged and refused while the object is inactive.
    void StartCountUp();
    void StopCountUp();
    float GetSeconds() const;
    void ShowTime();

    const Engine::LocalDateTime& timePause() const { return background_.timePause(); }

    void OnDisable() override;
    void OnApplicationPause(bool pause) override;

private:
    void Stop();
    Engine::Sequence Count(uint64_t run);

    Engine::SequenceHandle count_;
    uint64_t run_ = 0;
    ZuBackgroundTime background_;
};

} // namespace ZuSdk
