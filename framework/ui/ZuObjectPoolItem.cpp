#include "framework/ui/ZuObjectPoolItem.h"

#include <algorithm>

namespace ZuSdk {

int ZuGiveBackEvent::AddListener(std::function<void()> listener) {
    if (!listener) return 0;
    listeners_.emplace_back(nextToken_, std::move(listener));
    return nextToken_++;
}

void ZuGiveBackEvent::RemoveListener(int token) {
    listeners_.erase(
        std::remove_if(listeners_.begin(), listeners_.end(), [token](const auto& l) { return l.first == token; }),
        listeners_.end());
}

void ZuGiveBackEvent::Invoke() const {
    // A copy, so listeners may change the list (or destroy its owner's object) safely.
    const auto snapshot = listeners_;
    for (const auto& [token, listener] : snapshot) listener();
}

void ZuObjectPoolItem::GiveBack() {
    isUsing = false;
    onGiveBack.Invoke();
}

} // namespace ZuSdk
