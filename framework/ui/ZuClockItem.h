#pragma once
// ZuClockItem: one digit cell of a flip clock. txt1 shows the value at rest; a change plays
// the animator's "Change" clip, which flips the outgoing value (txt2) away and the incoming
// one (txt3) in. While it plays txt1 is hidden; the clip's end event "OnChangeDone" shows it
// again and hides the other two, so put the Animator on the cell's own object. Without an
// animator (or without a "Change" clip) a change shows at once.

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/render/Color.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Text.h"

#include <utility>
#include <vector>

namespace ZuSdk {

class ZuClockItem : public Engine::Behaviour {
public:
    Engine::Ref<Engine::Text> txt1; // current value
    Engine::Ref<Engine::Text> txt2; // outgoing value, during a flip
    Engine::Ref<Engine::Text> txt3; // incoming value, during a flip
    Engine::Ref<Engine::Animator> anim;
    float animSpeed = 1;
    int number = 0; // value shown

    template <class B>
    static void Reflect(B& b) {
        b.Field("txt1", &ZuClockItem::txt1)
            .Field("txt2", &ZuClockItem::txt2)
            .Field("txt3", &ZuClockItem::txt3)
            .Field("anim", &ZuClockItem::anim)
            .Field("animSpeed", &ZuClockItem::animSpeed)
            .Field("number", &ZuClockItem::number);
    }

    // Shows `number` at rest, without a flip.
    void SetText(int number);
    // Flips to `number`; nothing when it is already shown.
    void StartAminText(int number);
    // Colour of all three labels.
    void SetColor(Engine::Color color);
    // The "Change" clip's end.
    void OnChangeDone();

    static void RegisterMethods();
};

// The two cells of a value: tens and ones. Below 10 the tens cell shows 0; from 10 on the two
// cells show the first two decimal digits (123 shows 1 and 2), so a row holds 0-99.
std::pair<int, int> ZuTwoDigits(int num);
// Shows `num` on a row of cells [tens, ones]; missing cells are skipped.
void ZuShowOnCells(int num, const std::vector<Engine::Ref<ZuClockItem>>& texts, bool isAnim);

} // namespace ZuSdk
