#pragma once
// BaseEvent: an event object pushed on the bus under its `messageName` (EventBehaviour::PushEvent).
// Derive to carry data; a handler reads it back with EventObject<YourEvent>(datas).

#include <string>

namespace KelvoCommon {

struct BaseEvent {
    std::string messageName;

    BaseEvent() = default;
    explicit BaseEvent(std::string name) : messageName(std::move(name)) {}
    virtual ~BaseEvent() = default;
};

} // namespace KelvoCommon
