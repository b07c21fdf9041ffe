/*
 * Runs one toast view as a loop over its message queue. Show either wakes an inactive view and
 * starts the Display sequence, or appends to the queue of a running one. Display takes messages
 * from the front, has Present put each on screen and waits out its time, then moves the view away
 * and deactivates it.
 */
#include "framework/ui/ZuNotifyItem.h"

#include "framework/services/ZuLanguage.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/tween/Tween.h"

namespace ZuSdk {
namespace {

constexpr int kCharactersPerSecond = 15;

// Code points, so a key with accents is not charged for its extra bytes.
int CharacterCount(std::string_view text) {
    int count = 0;
    // UTF-8 continuation bytes have the bit form 10xxxxxx; skipping them counts a two-byte
    // accented letter once.
    for (const char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
    return count;
}

const Engine::Color* ColorAt(const std::vector<Engine::Color>& colors, TypeNotify type) {
    const auto i = static_cast<size_t>(type);
    return i < colors.size() ? &colors[i] : nullptr;
}

} // namespace

float ZuNotifyItem::DisplaySeconds(float timeDelay, std::string_view content) {
    // The division happens on integers before the cast: with a timeDelay of 1.5, 14 characters
    // stay 1.5 s and 44 stay 3.5 s.
    return timeDelay + static_cast<float>(CharacterCount(content) / kCharactersPerSecond);
}

void ZuNotifyItem::Init() {
    contents.clear();
    isActive = false;
}

void ZuNotifyItem::Show(NotifyItemData item) {
    if (!gameObject()->activeSelf()) {
        // Queued before the sequence starts, because Display leaves at once when it finds the
        // queue empty.
        contents.push_back(std::move(item));
        gameObject()->SetActive(true);
        isActive = true;
        StartSequence(Display());
        return;
    }
    // Only the text is compared, so the same text with a different type is dropped too.
    if (item.content == currentItem.content) return;
    if (!contents.empty() && contents.back().content == item.content) return;
    contents.push_back(std::move(item));
}

void ZuNotifyItem::Present(const NotifyItemData& item) {
    Engine::Transform* t = transform();
    Engine::Tween::Cancel(t);
    t->SetLocalPosition({0, kShowY, 0});
    if (txtNoti) {
        txtNoti->SetText(ZuLanguage::GetLanguageTranslation(item.content));
        if (const Engine::Color* c = ColorAt(cTexts, item.type)) txtNoti->color = *c;
    }
    if (imgBackground)
        if (const Engine::Color* c = ColorAt(cBackgrounds, item.type)) imgBackground->color = *c;
    if (Engine::CanvasGroup* g = group.Get()) {
        Engine::Tween::Cancel(g);
        g->alpha = 0;
        Engine::Tween::Alpha(g, 1, kFadeSeconds).SetFrom(0.0f).SetIgnoreTimeScale();
    }
}

Engine::Sequence ZuNotifyItem::Display() {
    // Resumed only while this view is active and alive, so `this` is valid after every wait.
    while (!contents.empty()) {
        currentItem = std::move(contents.front());
        contents.pop_front();
        Present(currentItem);
        co_await Engine::WaitRealSeconds{DisplaySeconds(timeDelay, currentItem.content)};
    }
    // Cleared before the leaving move: the loop is over, so a message queued from here on would
    // not be shown, and the controller must pick another view.
    isActive = false;
    const glm::vec3 at = transform()->localPosition();
    Engine::Tween::MoveLocal(transform(), {at.x, kLeaveY, at.z}, kLeaveSeconds)
        .SetEase(Engine::Ease::InOutBack)
        .SetIgnoreTimeScale();
    // Outlasts the 0.5 s move by 0.1 s, so the view is not switched off in mid-flight.
    co_await Engine::WaitRealSeconds{kLeaveWaitSeconds};
    gameObject()->SetActive(false);
}

} // namespace ZuSdk
