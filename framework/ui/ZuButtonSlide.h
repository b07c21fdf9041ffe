#pragma once
// ZuButtonSlide: a tab strip. The current tab shows its ZuButton's disabled look, the
// selection marker goSelected sits on it and its label takes cTextSelected (the others
// cTextNormal); with scaleSelected it is also scaled to scaleTarget.
//
// Choosing another tab (ButtonSelectedClickListener) slides the marker over timeChange − 0.01 s
// and blends the two labels' colours over timeChange, then settles everything with SetupAll;
// with timeChange ≤ 0 it settles at once. OnTabChange follows either way; the current tab does
// nothing. Init sets a tab without animation, and settles once more at the end of the frame so
// the marker lands where the layout put the button. All moves run on unscaled time.

#include "framework/ui/ZuButton.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/render/Color.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiEvent.h"

#include <vector>

namespace ZuSdk {

class ZuButtonSlide : public Engine::Behaviour {
public:
    Engine::Ref<Engine::GameObject> goSelected;
    std::vector<Engine::Ref<ZuButton>> buttons;
    std::vector<Engine::Ref<Engine::Transform>> transButtons;
    std::vector<Engine::Ref<Engine::Text>> txtButtons;
    Engine::Color cTextNormal{1, 1, 1, 1};
    Engine::Color cTextSelected{1, 1, 1, 1};
    float timeChange = 0.2f; // seconds
    bool scaleSelected = false;
    float scaleTarget = 1.1f;
    float scaleTime = 0.15f; // seconds
    int lastIndex = -1;
    int currentIndex = -1; // -1: none
    Engine::UiEvent<> OnTabChange;

    template <class B>
    static void Reflect(B& b) {
        b.Field("goSelected", &ZuButtonSlide::goSelected)
            .Field("buttons", &ZuButtonSlide::buttons)
            .Field("transButtons", &ZuButtonSlide::transButtons)
            .Field("txtButtons", &ZuButtonSlide::txtButtons)
            .Field("cTextNormal", &ZuButtonSlide::cTextNormal)
            .Field("cTextSelected", &ZuButtonSlide::cTextSelected)
            .Field("timeChange", &ZuButtonSlide::timeChange)
            .Field("scaleSelected", &ZuButtonSlide::scaleSelected)
            .Field("scaleTarget", &ZuButtonSlide::scaleTarget)
            .Field("scaleTime", &ZuButtonSlide::scaleTime)
            .Field("lastIndex", &ZuButtonSlide::lastIndex)
            .Field("currentIndex", &ZuButtonSlide::currentIndex);
    }

    void Init(int index);
    void SetupAll();
    void ButtonSelectedClickListener(int index);
    // No tab: unless keepGoSelect the marker hides and the current label turns normal.
    void SetNone(bool keepGoSelect);
    // Switch every ZuButton component off / on.
    void Disable();
    void Enable();
    void CancelAll();

    void OnDestroy() override { CancelAll(); }

private:
    Engine::Transform* TransOf(int index) const;
    Engine::Text* TextOf(int index) const;
    Engine::Sequence SettleAtFrameEnd();
};

} // namespace ZuSdk
