/*
 * Drives a digit cell through its three labels and spreads a number over two such cells.
 * ZuShowOnCells takes the digits from ZuTwoDigits and sets each cell at once or by a flip. A flip
 * fills the labels, swaps which are visible and fires the trigger; OnChangeDone, registered by
 * name, brings back the resting state.
 */
#include "framework/ui/ZuClockItem.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/ComponentMethods.h"

#include <string>

namespace ZuSdk {
namespace {

void ShowLabel(const Engine::Ref<Engine::Text>& label, bool shown) {
    if (Engine::Text* t = label.Get()) t->gameObject()->SetActive(shown);
}

void SetLabelText(const Engine::Ref<Engine::Text>& label, const std::string& text) {
    if (Engine::Text* t = label.Get()) t->SetText(text);
}

} // namespace

void ZuClockItem::SetText(int value) {
    number = value;
    SetLabelText(txt1, std::to_string(value));
    ShowLabel(txt1, true);
    ShowLabel(txt2, false);
    ShowLabel(txt3, false);
}

void ZuClockItem::StartAminText(int value) {
    // Only cells whose digit differs flip: going from 42 to 41 moves the ones cell alone.
    if (value == number) return;
    number = value;
    const std::string text = std::to_string(value);
    Engine::Animator* animator = anim.Get();
    if (!animator || !animator->FindClip("Change")) {
        SetText(value);
        return;
    }
    // The outgoing label must copy txt1 before txt1 takes the new text below, or both halves of
    // the flip would show the new value.
    if (Engine::Text* t1 = txt1.Get(); t1 && txt2) txt2->SetText(t1->text);
    SetLabelText(txt3, text);
    SetLabelText(txt1, text);
    ShowLabel(txt1, false);
    ShowLabel(txt2, true);
    ShowLabel(txt3, true);
    animator->speed = animSpeed;
    animator->SetTrigger("Change");
}

void ZuClockItem::OnChangeDone() {
    ShowLabel(txt1, true);
    ShowLabel(txt2, false);
    ShowLabel(txt3, false);
}

void ZuClockItem::SetColor(Engine::Color color) {
    for (const auto* label : {&txt1, &txt2, &txt3})
        if (Engine::Text* t = label->Get()) t->color = color;
}

void ZuClockItem::RegisterMethods() {
    Engine::ComponentMethods::Register<ZuClockItem>("OnChangeDone", &ZuClockItem::OnChangeDone);
}

std::pair<int, int> ZuTwoDigits(int num) {
    // Past this check the string has at least two characters, so digits[1] exists.
    if (num < 10) return {0, num};
    std::string digits = std::to_string(num);
    return {digits[0] - '0', digits[1] - '0'};
}

void ZuShowOnCells(int num, const std::vector<Engine::Ref<ZuClockItem>>& texts, bool isAnim) {
    const auto [tens, ones] = ZuTwoDigits(num);
    const int values[2] = {tens, ones};
    // Cells beyond the second are left untouched.
    for (size_t i = 0; i < texts.size() && i < 2; ++i) {
        ZuClockItem* cell = texts[i].Get();
        if (!cell) continue;
        if (isAnim)
            cell->StartAminText(values[i]);
        else
            cell->SetText(values[i]);
    }
}

} // namespace ZuSdk
