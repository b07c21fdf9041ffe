/*
 * Ties a component's declared handlers to its lifetime: Awake registers them on the bus and
 * records each success, and OnDestroy walks that record to unregister them.
 */
#include "sdk/common/EventBehaviour.h"

#include "platform/engine/Log.h"
#include "sdk/common/TypeName.h"

#include <stdexcept>

namespace KelvoCommon {

void EventBehaviour::Awake() {
    EventTable table;
    DeclareEvents(table);
    for (auto& [name, method] : table.entries_) {
        try {
            EventManager::AddEvent(name, this, method);
            // Reached only if AddEvent did not throw, so refused duplicates are never recorded;
            // the move must follow AddEvent, which still needs the method.
            eventDicInThis.emplace_back(name, std::move(method));
        } catch (const std::invalid_argument&) {
            Engine::Log::Error(ClassName(typeid(*this)) + " declares a second handler for \"" + name +
                               "\"; the first one stays");
        }
    }
}

void EventBehaviour::OnDestroy() {
    for (const auto& entry : eventDicInThis) EventManager::RemoveEvent(entry.first, this);
    eventDicInThis.clear();
}

// Passing the address keeps the derived event whole; a BaseEvent copy would lose its extra data.
void EventBehaviour::PushEvent(BaseEvent& baseEvent) { EventManager::PushEvent(baseEvent.messageName, {&baseEvent}); }

std::vector<std::string> EventBehaviour::RegisteredEvents() const {
    std::vector<std::string> names;
    for (const auto& entry : eventDicInThis) names.push_back(entry.first);
    return names;
}

} // namespace KelvoCommon
