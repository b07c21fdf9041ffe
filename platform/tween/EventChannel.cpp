/*
 * Delivers events synchronously to listeners kept in one process-wide channel. Listeners may add,
 * remove, clear or dispatch while one is running; such changes to the running list are marked or
 * parked, and Settle applies them once the outermost Dispatch ends. No lock guards the channel, so
 * its calls must not overlap across threads.
 */
#include "platform/tween/EventChannel.h"

#include "platform/engine/Log.h"

#include <algorithm>
#include <exception>
#include <string>
#include <vector>

namespace Engine {
namespace {

struct Entry {
    int token;
    int eventId;
    EventChannel::Listener fn;
    bool removed = false;
};

struct Channel {
    // `entries` never grows during a dispatch (additions wait in `added`), so an entry whose
    // listener is running is never moved or destroyed under it; removal only marks it.
    std::vector<Entry> entries;
    std::vector<Entry> added;
    // Number of Dispatch calls now on the stack; above 0, `entries` must keep its size.
    int depth = 0;
    int nextToken = 1;
};

Channel& C() {
    static Channel c;
    return c;
}

void Settle(Channel& c) {
    std::erase_if(c.entries, [](const Entry& e) { return e.removed; });
    for (auto& e : c.added) c.entries.push_back(std::move(e));
    c.added.clear();
}

template <class T>
bool Read(const std::any& a, double& out) {
    // any_cast matches the exact stored type and converts nothing, which is why TryGetDouble has
    // to try each arithmetic type in turn. Integers beyond 2^53 may be rounded in the double.
    if (const T* v = std::any_cast<T>(&a)) {
        out = static_cast<double>(*v);
        return true;
    }
    return false;
}

} // namespace

bool Event::TryGetDouble(double& out) const {
    return Read<double>(data, out) || Read<float>(data, out) || Read<int>(data, out) || Read<long>(data, out) ||
           Read<long long>(data, out) || Read<unsigned>(data, out) || Read<unsigned long>(data, out) ||
           Read<unsigned long long>(data, out) || Read<short>(data, out) || Read<unsigned short>(data, out) ||
           Read<char>(data, out) || Read<signed char>(data, out) || Read<unsigned char>(data, out) ||
           Read<bool>(data, out);
}

double Event::GetDouble(double fallback) const {
    double v = fallback;
    return TryGetDouble(v) ? v : fallback;
}

int EventChannel::AddListener(int eventId, Listener listener) {
    if (!listener) {
        Log::Warning("EventChannel::AddListener: null listener for event " + std::to_string(eventId) + "; refused");
        return 0;
    }
    Channel& c = C();
    // Tokens start at 1, which leaves 0 free to mean a refused listener.
    const int token = c.nextToken++;
    (c.depth > 0 ? c.added : c.entries).push_back(Entry{token, eventId, std::move(listener)});
    return token;
}

void EventChannel::RemoveListener(int token) {
    Channel& c = C();
    // Waiting additions are not running, so they can go at once.
    std::erase_if(c.added, [&](const Entry& e) { return e.token == token; });
    auto it = std::find_if(c.entries.begin(), c.entries.end(), [&](const Entry& e) { return e.token == token; });
    if (it == c.entries.end()) return;
    // A marked entry is skipped by the rest of the running dispatch and erased by Settle.
    if (c.depth > 0)
        it->removed = true;
    else
        c.entries.erase(it);
}

void EventChannel::Dispatch(int eventId, std::any data) {
    Channel& c = C();
    const Event event{eventId, std::move(data)};
    ++c.depth;
    for (size_t i = 0, n = c.entries.size(); i < n; ++i) {
        Entry& e = c.entries[i];
        if (e.removed || e.eventId != eventId) continue;
        // Catching here lets the remaining listeners run and the depth count come back down; a
        // depth stuck above 0 would leave later additions waiting in `added`.
        try {
            e.fn(event);
        } catch (const std::exception& ex) {
            Log::Error("EventChannel: listener of event " + std::to_string(eventId) + " threw (" + ex.what() + ")");
        } catch (...) {
            Log::Error("EventChannel: listener of event " + std::to_string(eventId) + " threw");
        }
    }
    // A nested dispatch only lowers the count, as the outer loop still holds a reference into
    // `entries`. A listener added meanwhile first hears an event dispatched after this point.
    if (--c.depth == 0) Settle(c);
}

void EventChannel::Clear() {
    Channel& c = C();
    c.added.clear();
    if (c.depth > 0) {
        for (auto& e : c.entries) e.removed = true;
    } else {
        c.entries.clear();
    }
}

} // namespace Engine
