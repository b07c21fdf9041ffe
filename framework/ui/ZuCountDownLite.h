#pragma once
// ZuCountDownLite: counts whole seconds down on one label ("01:15", "01h 02m 05s", "05s"),
// optionally turning to a special colour near the end, and catching up after the application
// was in the background.
//
//   timer->OnCountDownComplete = [] { /* harvest */ };
//   timer->SetSeconds(59.25f); // shows 60
//   timer->StartCountDown();   // 59 after 0.25 s, then one step per second; complete at 0
//
// The count runs on scaled frame time (it stops while the time scale is 0) as a sequence on
// the widget, so it ends when the widget's object is deactivated. Each tick lowers `seconds`,
// calls OnChangeNumber(seconds) and shows it; the tick that reaches 0 then completes:
// isCountDone, then OnCountDownComplete. A callback may set, start or stop the widget again;
// the old count then ends without touching it.

#include "framework/ui/ZuBackgroundTime.h"
#include "framework/ui/ZuCountDownType.h"
#include "framework/ui/ZuTimeText.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/render/Color.h"
#include "platform/ui/Text.h"

#include <cstdint>
#include <functional>
#include <string>

namespace ZuSdk {

// Largest count a timer takes (about 63 years); longer or non-finite values are clamped.
inline constexpr float kZuMaxTimerSeconds = 2.0e9f;

class ZuCountDownLite : public Engine::Behaviour {
public:
    // --- set in the template ---
    Engine::Ref<Engine::Text> txtCountDown;
    float countdownTest = 0;                                  // developers' value for Test()
    ZuCountDownType typeCountDown = ZuCountDownType::SECONDS; // the minimum with autoChangeType
    std::function<void()> OnCountDownComplete;
    std::function<void()> OnShowSpecial;
    std::function<void(int)> OnChangeNumber;
    Engine::Color colorNormal{1, 1, 1, 1};
    Engine::Color colorSpecial{1, 0.035f, 0.05f, 1};
    int timeShowSpecial = 0;        // special phase once seconds <= this; 0: never
    bool showSecondText = false;    // append "s"
    bool showHms = false;           // "01h 02m 05s" instead of "01:02:05"
    bool autoChangeType = false;    // widen the format by the time left
    bool reloadAffterPause = false; // catch up after the background
    bool only2Value = false;        // "01d 02h", "01:02" for days and hours
    // --- state ---
    bool isCountDone = true; // not counting
    bool isShowSpecial = false;
    int seconds = 0;      // whole seconds shown
    float secondReal = 0; // exact seconds left
    float delay = 0;      // fraction waited before the first tick
    // Chosen in Awake by showHms; until then the colon set with "{0:D2} {1:D2}" for two days.
    std::string formatDay = "{0:D2} {4}, {1:D2}:{2:D2}:{3:D2}";
    std::string formatHour = "{0:D2}:{1:D2}:{2:D2}";
    std::string formatMin = "{0:D2}:{1:D2}";
    std::string formatDay2 = "{0:D2} {1:D2}";
    std::string formatHour2 = "{0:D2}:{1:D2}";

    template <class B>
    static void Reflect(B& b) {
        b.Field("txtCountDown", &ZuCountDownLite::txtCountDown)
            .Field("countdownTest", &ZuCountDownLite::countdownTest)
            .Field("typeCountDown", &ZuCountDownLite::typeCountDown)
            .Field("colorNormal", &ZuCountDownLite::colorNormal)
            .Field("colorSpecial", &ZuCountDownLite::colorSpecial)
            .Field("timeShowSpecial", &ZuCountDownLite::timeShowSpecial)
            .Field("showSecondText", &ZuCountDownLite::showSecondText)
            .Field("showHms", &ZuCountDownLite::showHms)
            .Field("autoChangeType", &ZuCountDownLite::autoChangeType)
            .Field("reloadAffterPause", &ZuCountDownLite::reloadAffterPause)
            .Field("only2Value", &ZuCountDownLite::only2Value)
            .Field("isCountDone", &ZuCountDownLite::isCountDone)
            .Field("isShowSpecial", &ZuCountDownLite::isShowSpecial)
            .Field("seconds", &ZuCountDownLite::seconds)
            .Field("secondReal", &ZuCountDownLite::secondReal)
            .Field("delay", &ZuCountDownLite::delay)
            .Field("formatDay", &ZuCountDownLite::formatDay)
            .Field("formatHour", &ZuCountDownLite::formatHour)
            .Field("formatMin", &ZuCountDownLite::formatMin)
            .Field("formatDay2", &ZuCountDownLite::formatDay2)
            .Field("formatHour2", &ZuCountDownLite::formatHour2);
    }

    // Stops, restores the normal colour, and shows `secondTemp` rounded up to the next whole
    // second; the fraction is waited first once started. Negative or non-finite values count
    // as 0.
    void SetSeconds(float secondTemp);
    // Counts down from what is shown (a negative value from 0): one tick a second, the first
    // after the fraction. Logged and refused while the object is inactive.
    void StartCountDown();
    void StopCountDown();
    // Seconds left, 0 when none.
    float GetSeconds() const;
    // Writes `seconds` in the format of its granularity, entering the special phase when due.
    void ShowTime();
    // Stops and shows a fixed text in the special or the normal colour.
    void ShowTextOnly(const std::string& str, bool isSpecial);
    void ShowTextOnly(const std::string& str, Engine::Color cText);
    // Recolours the label (special unless it equals colorNormal); with stopAll, also stops
    // and clears the count.
    void SetColor(Engine::Color cText, bool stopAll);
    // SetSeconds(countdownTest).
    void Test() { SetSeconds(countdownTest); }

    const Engine::LocalDateTime& timePause() const { return background_.timePause(); }

    void Awake() override;
    void OnDisable() override;
    // With reloadAffterPause: the time away is taken off a running count on return; when
    // nothing is left it completes at once.
    void OnApplicationPause(bool pause) override;

private:
    void Stop();
    void SetLabelColor(const Engine::Color& color);
    Engine::Sequence Count(uint64_t run);

    Engine::SequenceHandle count_;
    uint64_t run_ = 0; // changes whenever a count starts or stops
    ZuBackgroundTime background_;
};

// Colours are the same when the sum of squared channel differences is below 1e-10.
bool ZuSameColor(const Engine::Color& a, const Engine::Color& b);

} // namespace ZuSdk
