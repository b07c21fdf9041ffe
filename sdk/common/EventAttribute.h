#pragma once
// EventAttribute: marks a handler of an EventBehaviour with the event name it handles. Handlers
// are declared in the class's DeclareEvents (see EventBehaviour.h):
//     table.On(EventAttribute{"GOLD_CHANGED"}, &Wallet::OnGoldChanged);

#include <string>

namespace KelvoCommon {

struct EventAttribute {
    std::string messageName;
};

} // namespace KelvoCommon
