/*
 * Keeps one static map from event name to a list of receivers, which adding, removing, pushing and
 * counting look up by name. Dead handles are purged from a name's list only when a receiver is
 * added or removed under that name; pushing and counting step over them.
 */
#include "sdk/common/EventManager.h"

#include <algorithm>
#include <stdexcept>

namespace KelvoCommon {

std::map<std::string, std::vector<EventManager::Receiver>, std::less<>> EventManager::allEventDic;

void EventManager::AddEvent(const std::string& eventName, Engine::Object* parent, EventMethod method) {
    if (!parent || !method) throw std::invalid_argument("AddEvent \"" + eventName + "\": no receiver or no method");
    std::vector<Receiver>& receivers = allEventDic[eventName];
    // Dead entries go first, so the duplicate check below compares live objects only.
    std::erase_if(receivers, [](const Receiver& r) { return !r.receiver; });
    for (const Receiver& r : receivers)
        if (r.receiver.Get() == parent)
            throw std::invalid_argument("AddEvent \"" + eventName + "\": the receiver already has a method for it");
    receivers.push_back({Engine::Ref<Engine::Object>(parent), std::move(method)});
}

void EventManager::RemoveEvent(const std::string& eventName, const Engine::Object* parent) {
    auto it = allEventDic.find(eventName);
    if (it == allEventDic.end()) return;
    std::erase_if(it->second, [parent](const Receiver& r) { return !r.receiver || r.receiver.Get() == parent; });
    if (it->second.empty()) allEventDic.erase(it);
}

void EventManager::PushEvent(const std::string& eventName, const EventArgs& datas) {
    auto it = allEventDic.find(eventName);
    if (it == allEventDic.end()) return;
    // A handler that removes the last receiver erases the map entry, so looping over it->second
    // itself could run on freed memory.
    const std::vector<Receiver> receivers = it->second;
    // Each handle is resolved just before its call, so a receiver destroyed by an earlier handler
    // of this push is skipped.
    for (const Receiver& r : receivers)
        if (Engine::Object* receiver = r.receiver.Get()) r.method(*receiver, datas);
}

size_t EventManager::ReceiverCount(const std::string& eventName) {
    auto it = allEventDic.find(eventName);
    if (it == allEventDic.end()) return 0;
    return static_cast<size_t>(std::count_if(it->second.begin(), it->second.end(),
                                             [](const Receiver& r) { return static_cast<bool>(r.receiver); }));
}

} // namespace KelvoCommon
