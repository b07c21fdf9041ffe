/*
 * Runs a strip of tabs with one selected, shown by a marker, label colours, button looks and an
 * optional scale. Init selects a tab without animation or event, while ButtonSelectedClickListener
 * animates the change and raises OnTabChange. Both end in SetupAll, which writes the final state
 * from currentIndex and lastIndex. Both also call CancelAll first, so that an older animation does
 * not write over the new selection. SetNone sets currentIndex to -1, meaning no tab.
 */
#include "framework/ui/ZuButtonSlide.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Sequence.h"
#include "platform/tween/Tween.h"

#include <algorithm>

namespace ZuSdk {
namespace {

constexpr float kMarkerLead = 0.01f; // the marker lands just before the colours settle

template <class T>
T* Nth(const std::vector<Engine::Ref<T>>& list, int index) {
    // An index of -1 or one past the end gives null, so callers can pass currentIndex or lastIndex
    // unchecked.
    return index >= 0 && index < static_cast<int>(list.size()) ? list[static_cast<size_t>(index)].Get() : nullptr;
}

} // namespace

Engine::Transform* ZuButtonSlide::TransOf(int index) const {
    // An entry in transButtons wins over the button's own transform, so a tab can give the marker
    // another place to go.
    if (Engine::Transform* t = Nth(transButtons, index)) return t;
    ZuButton* button = Nth(buttons, index);
    return button ? button->transform() : nullptr;
}

Engine::Text* ZuButtonSlide::TextOf(int index) const { return Nth(txtButtons, index); }

void ZuButtonSlide::Init(int index) {
    lastIndex = currentIndex;
    currentIndex = index;
    CancelAll();
    SetupAll();
    // The second pass needs a coroutine, so on an inactive object only the immediate SetupAll
    // above takes effect.
    if (gameObject()->activeInHierarchy()) StartSequence(SettleAtFrameEnd());
}

Engine::Sequence ZuButtonSlide::SettleAtFrameEnd() {
    co_await Engine::EndOfFrame{};
    // Layout can move the tabs during the frame, so the marker is placed again from their later
    // positions.
    SetupAll();
}

void ZuButtonSlide::SetupAll() {
    if (currentIndex < 0) return;
    Engine::GameObject* marker = goSelected.Get();
    if (Engine::Transform* target = TransOf(currentIndex); marker && target) {
        marker->SetActive(true);
        marker->transform()->SetPosition(target->position());
    }
    for (size_t i = 0; i < buttons.size(); ++i)
        if (ZuButton* b = buttons[i].Get()) b->SetupAll(static_cast<int>(i) != currentIndex);
    for (size_t i = 0; i < txtButtons.size(); ++i)
        if (Engine::Text* t = txtButtons[i].Get())
            t->color = static_cast<int>(i) == currentIndex ? cTextSelected : cTextNormal;
    if (scaleSelected) {
        if (lastIndex != currentIndex)
            if (Engine::Transform* last = TransOf(lastIndex)) last->SetLocalScale({1, 1, 1});
        if (Engine::Transform* cur = TransOf(currentIndex)) cur->SetLocalScale({scaleTarget, scaleTarget, scaleTarget});
    }
}

void ZuButtonSlide::ButtonSelectedClickListener(int index) {
    // A click on the current tab raises no event and leaves a running animation alone.
    if (index == currentIndex) return;
    CancelAll();
    lastIndex = currentIndex;
    currentIndex = index;
    if (timeChange > 0) {
        Engine::GameObject* marker = goSelected.Get();
        Engine::Transform* target = TransOf(index);
        if (marker && target) {
            marker->SetActive(true);
            // The marker and the tabs share a parent in a strip, so the target's local
            // position is where the marker goes; through the world for any other layout.
            Engine::Transform* markerParent = marker->transform()->parent();
            const glm::vec3 to =
                markerParent ? markerParent->InverseTransformPoint(target->position()) : target->position();
            // A timeChange of 0.3 gives a move of 0.29 seconds, and anything below the lead is
            // held at zero rather than going negative.
            Engine::Tween::MoveLocal(marker->transform(), to, std::max(0.0f, timeChange - kMarkerLead))
                .SetIgnoreTimeScale();
        }
        if (scaleSelected && target)
            Engine::Tween::Scale(target, {scaleTarget, scaleTarget, scaleTarget}, scaleTime).SetIgnoreTimeScale();
        Engine::Ref<ZuButtonSlide> self(this);
        // One value running from 0 to 1 drives both labels: at 0.25 the new label is a quarter of
        // the way to cTextSelected and the old one a quarter of the way back to cTextNormal.
        Engine::Tween::Value(0, 1, timeChange,
                             [self](float v) {
                                 ZuButtonSlide* s = self.Get();
                                 if (!s) return;
                                 const float t = std::clamp(v, 0.0f, 1.0f);
                                 if (Engine::Text* cur = s->TextOf(s->currentIndex))
                                     cur->color = Engine::Color::Lerp(s->cTextNormal, s->cTextSelected, t);
                                 if (s->lastIndex != s->currentIndex)
                                     if (Engine::Text* last = s->TextOf(s->lastIndex))
                                         last->color = Engine::Color::Lerp(s->cTextSelected, s->cTextNormal, t);
                             })
            .SetIgnoreTimeScale()
            .SetLink(this)
            .OnComplete([self] {
                // The animation changes neither the button looks nor the old tab's scale, so
                // SetupAll sets those when it completes.
                if (ZuButtonSlide* s = self.Get()) s->SetupAll();
            });
    } else {
        SetupAll();
    }
    // With a positive timeChange this fires as the animation starts, so listeners see the new
    // currentIndex while the labels are still changing.
    OnTabChange.Invoke();
}

// With keepGoSelect the marker, the label colour and running tweens are left as they are; the
// button looks and the scale are reset in both cases.
void ZuButtonSlide::SetNone(bool keepGoSelect) {
    if (!keepGoSelect) {
        CancelAll();
        if (Engine::GameObject* marker = goSelected.Get()) marker->SetActive(false);
        if (Engine::Text* cur = TextOf(currentIndex)) cur->color = cTextNormal;
    }
    for (const auto& ref : buttons)
        if (ZuButton* b = ref.Get()) b->SetupAll(true);
    if (scaleSelected)
        if (Engine::Transform* cur = TransOf(currentIndex)) cur->SetLocalScale({1, 1, 1});
    // Cleared last because the lines above still look up the current tab. From here SetupAll does
    // nothing, and a click on the former tab counts as a change again.
    currentIndex = -1;
}

void ZuButtonSlide::Disable() {
    for (const auto& ref : buttons)
        if (ZuButton* b = ref.Get()) b->SetEnabled(false);
}

void ZuButtonSlide::Enable() {
    for (const auto& ref : buttons)
        if (ZuButton* b = ref.Get()) b->SetEnabled(true);
}

// A tab may appear in only one of the two lists, so the loop runs to the longer one: with three
// buttons and five transforms it tries 0 to 4.
void ZuButtonSlide::CancelAll() {
    // The colour tween drives a plain value and is tied to this component through SetLink, so it
    // is cancelled by the component itself.
    Engine::Tween::Cancel(static_cast<Engine::Object*>(this));
    if (Engine::GameObject* marker = goSelected.Get()) Engine::Tween::Cancel(marker);
    // The scale tweens of the tabs belong to this strip too.
    for (int i = 0; i < static_cast<int>(std::max(buttons.size(), transButtons.size())); ++i)
        if (Engine::Transform* t = TransOf(i)) Engine::Tween::Cancel(t);
}

} // namespace ZuSdk
