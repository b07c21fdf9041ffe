#pragma once
// EventManager: the process-wide named-event bus. Receivers register one method per event
// name; a push calls every receiver of that name with the pushed values.
//
//     EventManager::AddEvent("GOLD_CHANGED", wallet, [](Engine::Object& self, const EventArgs& datas) {
//         if (const double* gold = EventArgAt<double>(datas, 0)) static_cast<Wallet&>(self).Show(*gold);
//     });
//     EventManager::PushEvent("GOLD_CHANGED", {120.0});
//
// Order and hazards:
// - Receivers are called in registration order. A push works on a copy of the receivers, so
//   a handler that adds or removes receivers (itself included) changes only the next push.
// - An exception thrown by a handler ends the push (later receivers are not called) and
//   propagates to the caller of PushEvent.
// - Receivers are held by handle: one destroyed without RemoveEvent is skipped and dropped.
// - The values are transient: a handler must copy what it keeps.
// Main thread only.

#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"
#include "sdk/common/BaseEvent.h"

#include <any>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace KelvoCommon {

using EventArgs = std::vector<std::any>;
// Called with the live receiver it was registered for.
using EventMethod = std::function<void(Engine::Object& receiver, const EventArgs& datas)>;

// The value at `index` when it holds exactly a T; nullptr otherwise.
template <class T>
const T* EventArgAt(const EventArgs& datas, size_t index) {
    return index < datas.size() ? std::any_cast<T>(&datas[index]) : nullptr;
}
// The event object pushed by EventBehaviour::PushEvent, when it is an E; nullptr otherwise.
template <class E>
E* EventObject(const EventArgs& datas) {
    BaseEvent* const* event = EventArgAt<BaseEvent*>(datas, 0);
    return event ? dynamic_cast<E*>(*event) : nullptr;
}

class EventManager {
public:
    EventManager() = delete;

    // Registers `method` to be called on `parent` for `eventName`. A second method for the same
    // receiver and name throws std::invalid_argument and leaves the first in place; a null
    // receiver or an empty method throws too.
    static void AddEvent(const std::string& eventName, Engine::Object* parent, EventMethod method);
    // Unregisters `parent` for `eventName`; nothing when it is not registered.
    static void RemoveEvent(const std::string& eventName, const Engine::Object* parent);
    // Calls every method registered for `eventName` with `datas`; nothing when there is none.
    static void PushEvent(const std::string& eventName, const EventArgs& datas = {});
    // Live receivers of `eventName`.
    static size_t ReceiverCount(const std::string& eventName);

private:
    struct Receiver {
        Engine::Ref<Engine::Object> receiver;
        EventMethod method;
    };
    // Event name → receivers in registration order.
    static std::map<std::string, std::vector<Receiver>, std::less<>> allEventDic;
};

} // namespace KelvoCommon
