#pragma once
// EventChannel: a process-wide channel of numeric events. Listeners subscribe to an event id
// and receive every Dispatch of it, with an optional payload.
//
//   int token = EventChannel::AddListener(kScoreChanged, [](const Event& e) { Show(e.GetDouble()); });
//   EventChannel::Dispatch(kScoreChanged, 120);
//   EventChannel::RemoveListener(token);
//
// Contracts:
// - Listeners of one id run in the order they were added.
// - Listeners may add or remove listeners and dispatch (nested) during a dispatch. A listener
//   added during a dispatch first hears the next dispatch that starts after the outermost one
//   ends; a removed listener is not called again, not even later in the same dispatch.
// - An exception from a listener is logged and the dispatch goes on with the next listener.
// - Independent of the runtime: listeners survive runtimes; tests call Clear().
// - Tokens are > 0 and never reused within a process. Main thread only.

#include <any>
#include <functional>

namespace Engine {

struct Event {
    int id = 0;
    std::any data; // empty when dispatched without a payload

    // The payload as a double when it holds an arithmetic value (int, float, double, bool,
    // any other integer type); otherwise `fallback`.
    double GetDouble(double fallback = 0.0) const;
    bool TryGetDouble(double& out) const;
    // The payload as a T, or nullptr when it holds something else.
    template <class T>
    const T* Get() const {
        return std::any_cast<T>(&data);
    }
};

class EventChannel {
public:
    using Listener = std::function<void(const Event&)>;

    EventChannel() = delete;

    // Returns a token for RemoveListener. A null listener is refused and returns 0.
    static int AddListener(int eventId, Listener listener);
    // Unknown or already removed tokens are ignored.
    static void RemoveListener(int token);
    static void Dispatch(int eventId, std::any data = {});
    // Removes every listener.
    static void Clear();
};

} // namespace Engine
