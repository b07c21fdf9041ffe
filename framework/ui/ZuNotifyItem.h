#pragma once
// ZuNotifyItem: one toast view. It shows queued messages one after another, each faded in at
// local (0, -100) for timeDelay + (characters of the untranslated text) / 15 seconds (integer
// division: a 32-character key adds 2 s), then, once the queue is empty, rises to local
// y = 150 and is deactivated 0.6 s later. Every wait, fade and move counts real time, so
// toasts come and go over a paused game (time scale 0).
//
// States: idle (inactive), showing (active, isActive: takes more messages) and leaving
// (active, not isActive: the controller opens another view for new messages). While showing,
// a message equal to the one on screen or to the last one queued is dropped; anything else
// queues, so "A", "B", "A" shows all three.

#include "framework/ui/NotifyItemData.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/render/Color.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <deque>
#include <string_view>
#include <vector>

namespace ZuSdk {

class ZuNotifyItem : public Engine::Behaviour {
public:
    static constexpr float kFadeSeconds = 0.2f;
    static constexpr float kLeaveSeconds = 0.5f;
    static constexpr float kLeaveWaitSeconds = 0.6f;
    static constexpr float kShowY = -100;
    static constexpr float kLeaveY = 150;

    // --- set on the template ---
    Engine::Ref<Engine::Text> txtNoti;
    Engine::Ref<Engine::Image> imgBackground;
    Engine::Ref<Engine::CanvasGroup> group;
    std::vector<Engine::Color> cBackgrounds; // by TypeNotify value; a missing entry keeps the colour
    std::vector<Engine::Color> cTexts;       // by TypeNotify value
    float timeDelay = 1.5f;                  // base display time, real seconds
    // --- state ---
    bool isActive = false;
    std::deque<NotifyItemData> contents; // the queue
    NotifyItemData currentItem;          // on screen

    template <class B>
    static void Reflect(B& b) {
        b.Field("txtNoti", &ZuNotifyItem::txtNoti)
            .Field("imgBackground", &ZuNotifyItem::imgBackground)
            .Field("group", &ZuNotifyItem::group)
            .Field("cBackgrounds", &ZuNotifyItem::cBackgrounds)
            .Field("cTexts", &ZuNotifyItem::cTexts)
            .Field("timeDelay", &ZuNotifyItem::timeDelay)
            .Field("isActive", &ZuNotifyItem::isActive);
    }

    // An empty queue, not accepting yet.
    void Init();
    // Starts showing `item` (an idle view) or queues it (a showing one), dropping repeats.
    void Show(NotifyItemData item);

    // How long one message stays: timeDelay + characters of `content` / 15 (whole seconds).
    static float DisplaySeconds(float timeDelay, std::string_view content);

private:
    Engine::Sequence Display();
    void Present(const NotifyItemData& item);
};

} // namespace ZuSdk
