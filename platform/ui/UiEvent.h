#pragma once
// UiEvent<Args...>: a list of listeners (a button's onClick, an input field's onEndEdit).
// AddListener returns a token for RemoveListener. Listeners run in the order added; one may
// add or remove listeners (its own included) while it runs — changes apply from the next
// Invoke. An exception from a listener is logged and the others still run.

#include "platform/engine/Log.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace Engine {

template <class... Args>
class UiEvent {
public:
    int AddListener(std::function<void(Args...)> listener) {
        const int token = nextToken_++;
        listeners_.emplace_back(token, std::move(listener));
        return token;
    }
    void RemoveListener(int token) {
        std::erase_if(listeners_, [token](const auto& l) { return l.first == token; });
    }
    void RemoveAllListeners() { listeners_.clear(); }
    size_t listenerCount() const { return listeners_.size(); }

    void Invoke(Args... args) {
        const auto snapshot = listeners_; // listeners may change the list
        for (const auto& [token, fn] : snapshot) {
            try {
                fn(args...);
            } catch (const std::exception& e) {
                Log::Error(std::string("UI listener failed: ") + e.what());
            } catch (...) {
                Log::Error("UI listener failed with an unknown exception");
            }
        }
    }

private:
    std::vector<std::pair<int, std::function<void(Args...)>>> listeners_;
    int nextToken_ = 1;
};

} // namespace Engine
