#pragma once
// EventBehaviour: a component that receives bus events by name. A subclass lists its handlers
// in DeclareEvents; they are registered with EventManager at Awake and unregistered at
// OnDestroy, so a subclass that overrides either hook must call this base version.
//
//     class Wallet : public KelvoCommon::EventBehaviour {
//     protected:
//         void DeclareEvents(KelvoCommon::EventTable& table) override {
//             table.On(KelvoCommon::EventAttribute{"GOLD_CHANGED"}, &Wallet::OnGoldChanged);
//         }
//     private:
//         void OnGoldChanged(const KelvoCommon::EventArgs& datas) {
//             if (auto* e = KelvoCommon::EventObject<GoldEvent>(datas)) gold = e->gold;
//         }
//     };
//     GoldEvent e;                 // derives from BaseEvent, messageName "GOLD_CHANGED"
//     wallet->PushEvent(e);        // every receiver of "GOLD_CHANGED" gets {&e}
//
// A name declared twice by one class keeps its first handler; the second is refused with an
// error line naming the class and the event. Main thread only.

#include "platform/engine/Component.h"
#include "sdk/common/EventAttribute.h"
#include "sdk/common/EventManager.h"

#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace KelvoCommon {

class EventBehaviour;

// The handlers a class declares: event names with member functions taking the pushed values.
class EventTable {
public:
    template <class C>
    EventTable& On(EventAttribute attribute, void (C::*method)(const EventArgs&)) {
        static_assert(std::is_base_of_v<EventBehaviour, C>, "handlers belong to an EventBehaviour");
        entries_.emplace_back(std::move(attribute.messageName), [method](Engine::Object& self, const EventArgs& datas) {
            (static_cast<C&>(self).*method)(datas);
        });
        return *this;
    }

private:
    friend class EventBehaviour;
    std::vector<std::pair<std::string, EventMethod>> entries_;
};

class EventBehaviour : public Engine::Behaviour {
public:
    void Awake() override;
    void OnDestroy() override;

    // Pushes `baseEvent` under its messageName with the event object as the only value.
    void PushEvent(BaseEvent& baseEvent);

    // The names this component registered, in declaration order.
    std::vector<std::string> RegisteredEvents() const;

protected:
    virtual void DeclareEvents(EventTable& /*table*/) {}

private:
    std::vector<std::pair<std::string, EventMethod>> eventDicInThis;
};

} // namespace KelvoCommon
