// The numeric event channel: delivery, payload reading, and listener changes made by the
// listeners themselves while a dispatch runs.

#include "platform/engine/Log.h"
#include "platform/tween/EventChannel.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

using Engine::Event;
using Engine::EventChannel;

namespace {

constexpr int kA = 1;
constexpr int kB = 2;

class EventChannelTest : public ::testing::Test {
protected:
    void SetUp() override {
        EventChannel::Clear();
        mute_.emplace();
    }
    void TearDown() override {
        EventChannel::Clear();
        mute_.reset();
    }
    std::optional<Engine::ConsoleMute> mute_;

    // A listener that appends `name` to the call log.
    int Named(int eventId, std::string name) {
        return EventChannel::AddListener(eventId, [this, name](const Event&) { calls += name; });
    }

    std::string calls;
};

} // namespace

TEST_F(EventChannelTest, DispatchReachesListenersOfThatIdInOrder) {
    std::vector<std::string> seen;
    EventChannel::AddListener(kA, [&](const Event& e) {
        seen.push_back("first " + std::to_string(e.id) + " " + std::to_string(e.GetDouble()));
    });
    EventChannel::AddListener(kB, [&](const Event&) { seen.push_back("other"); });
    EventChannel::AddListener(kA, [&](const Event& e) { seen.push_back("second " + std::to_string(*e.Get<int>())); });
    EventChannel::Dispatch(kA, 7);
    EXPECT_EQ(seen, (std::vector<std::string>{"first 1 7.000000", "second 7"}));
}

TEST_F(EventChannelTest, RemovedListenerHearsNothingMore) {
    const int a = Named(kA, "a");
    Named(kA, "b");
    EXPECT_GT(a, 0);
    EventChannel::Dispatch(kA);
    EventChannel::RemoveListener(a);
    EventChannel::RemoveListener(a);    // twice: ignored
    EventChannel::RemoveListener(9999); // unknown: ignored
    EventChannel::Dispatch(kA);
    EXPECT_EQ(calls, "abb");
}

TEST_F(EventChannelTest, ListenersMayChangeTheListDuringADispatch) {
    struct Case {
        const char* name;
        // Listeners a, b, c hear kA in that order; b calls this in the first dispatch.
        std::function<void(int a, int b, int c)> change;
        std::string afterFirst, afterSecond;
    };
    const std::string many(20, 'n');
    const Case cases[] = {
        {"b removes itself", [](int, int b, int) { EventChannel::RemoveListener(b); }, "abc", "ac"},
        {"b removes a later listener", [](int, int, int c) { EventChannel::RemoveListener(c); }, "ab", "ab"},
        {"b removes an earlier listener", [](int a, int, int) { EventChannel::RemoveListener(a); }, "abc", "bc"},
        // Enough additions to grow the list under the running dispatch.
        {"b adds listeners",
         [&](int, int, int) {
             for (char n : many) Named(kA, std::string(1, n));
         },
         "abc", "abc" + many},
        {"b clears the channel", [](int, int, int) { EventChannel::Clear(); }, "ab", ""},
        {"b dispatches another event", [](int, int, int) { EventChannel::Dispatch(kB); }, "axbc", "abc"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EventChannel::Clear();
        calls.clear();
        // b captures one pointer, so its function object is stored inline: if the list moved it
        // while it runs, its use of the capture after the change would read freed memory.
        struct B {
            std::string* calls;
            const Case* c;
            bool fired;
            int a, b, c3;
        } state{&calls, &c, false, 0, 0, 0};
        state.a = Named(kA, "a");
        state.b = EventChannel::AddListener(kA, [s = &state](const Event&) {
            if (!s->fired) {
                s->fired = true;
                s->c->change(s->a, s->b, s->c3);
            }
            *s->calls += "b";
        });
        state.c3 = Named(kA, "c");
        Named(kB, "x");
        EventChannel::Dispatch(kA);
        EXPECT_EQ(calls, c.afterFirst);
        calls.clear();
        EventChannel::Dispatch(kA); // b changes nothing this time
        EXPECT_EQ(calls, c.afterSecond);
    }
}

TEST_F(EventChannelTest, AListenerThatThrowsDoesNotStopTheOthers) {
    Engine::LogCapture log;
    EventChannel::AddListener(kA, [](const Event&) { throw std::runtime_error("listener failed"); });
    Named(kA, "after");
    EXPECT_NO_THROW(EventChannel::Dispatch(kA));
    EXPECT_EQ(calls, "after");
    EXPECT_TRUE(log.Contains("listener failed"));
}

TEST_F(EventChannelTest, NullListenerIsRefused) {
    EXPECT_EQ(EventChannel::AddListener(kA, nullptr), 0);
    EXPECT_NO_THROW(EventChannel::Dispatch(kA));
}

TEST_F(EventChannelTest, PayloadReadsAsDoubleWhenNumeric) {
    struct Case {
        const char* name;
        std::any data;
        bool numeric;
        double expected;
    };
    const Case cases[] = {
        {"int", -3, true, -3},
        {"float", 2.5f, true, 2.5},
        {"double", 1e10, true, 1e10},
        {"long long", 1LL << 40, true, double(1LL << 40)},
        {"unsigned", 7u, true, 7},
        {"bool", true, true, 1},
        {"string", std::string("12"), false, -1},
        {"empty", std::any{}, false, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Event e{kA, c.data};
        double out = -1;
        EXPECT_EQ(e.TryGetDouble(out), c.numeric);
        EXPECT_EQ(e.GetDouble(-1), c.expected);
    }
}
