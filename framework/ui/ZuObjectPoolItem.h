#pragma once
// Marks a pooled clone and whether it is lent out. Components of the clone that must reset
// when it comes back subscribe to onGiveBack (typically in their Awake): function listeners
// are not copied into clones, so a template cannot carry them.

#include "platform/engine/Component.h"

#include <functional>
#include <vector>

namespace ZuSdk {

// A list of argument-less listeners. Tokens are > 0; removing an unknown one is ignored.
class ZuGiveBackEvent {
public:
    int AddListener(std::function<void()> listener);
    void RemoveListener(int token);
    // Calls every listener in the order added; one added or removed during the call takes
    // effect from the next call.
    void Invoke() const;

private:
    std::vector<std::pair<int, std::function<void()>>> listeners_;
    int nextToken_ = 1;
};

class ZuObjectPoolItem : public Engine::Behaviour {
public:
    bool isUsing = false; // lent out
    ZuGiveBackEvent onGiveBack;

    template <class B>
    static void Reflect(B& b) {
        b.Field("isUsing", &ZuObjectPoolItem::isUsing);
    }

    // Marks the item free and raises onGiveBack; neither deactivates nor re-attaches the object
    // (ZuObjectPoolManager::GiveBackObject does both).
    void GiveBack();
};

} // namespace ZuSdk
