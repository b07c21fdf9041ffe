// The named-event bus: order of delivery, changes made during a push, errors, and the
// component base that registers its handlers for its lifetime.

#include "support/EngineFixture.h"

#include "platform/engine/GameObject.h"
#include "sdk/common/EventBehaviour.h"
#include "sdk/common/EventManager.h"

#include <stdexcept>

namespace EventBusTest {

using namespace KelvoCommon;

// Exercises the named-event bus with plain receiver objects and with components that declare their
// handlers in a table. Receiver registers an object whose handler writes its name to the shared
// calls list, so the tests read delivery order and skipped receivers from that list. Wallet and
// DoubleWallet cover the component route: DeclareEvents names the events, and the handlers change
// fields the tests can inspect. Destroying a receiver needs a frame to pass before its
// registration is checked.
struct GoldEvent : BaseEvent {
    GoldEvent() : BaseEvent("GOLD") {}
    double gold = 0;
};

class Wallet : public EventBehaviour {
public:
    // Starts at -1, a value no test pushes, so an event that never arrived can't pass for a
    // delivered one.
    double gold = -1;
    int resets = 0;

protected:
    void DeclareEvents(EventTable& table) override {
        table.On(EventAttribute{"GOLD"}, &Wallet::OnGold).On(EventAttribute{"RESET"}, &Wallet::OnReset);
    }

private:
    void OnGold(const EventArgs& datas) {
        // A GOLD push that carries no GoldEvent leaves gold as it was, because the lookup result
        // is tested before use.
        if (auto* e = EventObject<GoldEvent>(datas)) gold = e->gold;
    }
    void OnReset(const EventArgs&) { ++resets; }
};

class DoubleWallet : public Wallet {
protected:
    void DeclareEvents(EventTable& table) override {
        // The base goes first, so Wallet's RESET handler is already in the table when the second
        // one is declared.
        Wallet::DeclareEvents(table);
        table.On(EventAttribute{"RESET"}, &DoubleWallet::OnResetAgain);
    }

private:
    // Adds 100 where OnReset adds 1, so the total tells which handlers ran: 1 for the first alone,
    // 100 for the second alone, 101 for both.
    void OnResetAgain(const EventArgs&) { resets += 100; }
};

class EventBusTest : public EngineTest::EngineFixture {
protected:
    // A receiver object whose handler appends its name to `calls` and then runs `then`.
    Engine::GameObject* Receiver(const std::string& event, const std::string& name,
                                 std::function<void()> then = nullptr) {
        auto* go = Engine::GameObject::Create(name);
        // name and then are captured by value because the handler outlives this call; calls is
        // reached through the fixture.
        EventManager::AddEvent(event, go, [this, name, then](Engine::Object&, const EventArgs&) {
            calls.push_back(name);
            if (then) then();
        });
        return go;
    }
    std::vector<std::string> calls;
};

TEST_F(EventBusTest, APushWithoutReceiversDoesNothing) {
    EXPECT_NO_THROW(EventManager::PushEvent("NOBODY", {1, 2}));
    EXPECT_EQ(EventManager::ReceiverCount("NOBODY"), 0u);
}

TEST_F(EventBusTest, ReceiversAreCalledInRegistrationOrderWithThePushedValues) {
    std::vector<int> seen;
    for (const char* name : {"C", "A", "B"}) {
        auto* go = Engine::GameObject::Create(name);
        EventManager::AddEvent("ORDER", go, [&, name = std::string(name)](Engine::Object&, const EventArgs& datas) {
            calls.push_back(name);
            // Index 1 is the second pushed value, the 7 after the string, so each of the three
            // receivers adds one 7.
            if (const int* v = EventArgAt<int>(datas, 1)) seen.push_back(*v);
        });
    }
    EventManager::PushEvent("ORDER", {std::string("x"), 7});
    EXPECT_EQ(calls, (std::vector<std::string>{"C", "A", "B"}));
    EXPECT_EQ(seen, (std::vector<int>{7, 7, 7}));
}

TEST_F(EventBusTest, ChangesMadeByAHandlerTakeEffectOnTheNextPush) {
    Engine::GameObject* self = nullptr;
    // self is captured by reference: it is still null when the lambda is made and gets its object
    // only once Receiver returns.
    self = Receiver("CHANGE", "Leaver", [&] {
        EventManager::RemoveEvent("CHANGE", self);
        Receiver("CHANGE", "Joiner");
    });
    Receiver("CHANGE", "Stayer");
    EventManager::PushEvent("CHANGE");
    // Leaver removes itself during the push, yet Stayer is not skipped and Joiner is not called
    // until the second push.
    EXPECT_EQ(calls, (std::vector<std::string>{"Leaver", "Stayer"}));
    calls.clear();
    EventManager::PushEvent("CHANGE");
    EXPECT_EQ(calls, (std::vector<std::string>{"Stayer", "Joiner"}));
}

TEST_F(EventBusTest, AHandlerErrorEndsThePushAndReachesThePusher) {
    Receiver("FAIL", "First");
    Receiver("FAIL", "Thrower", [] { throw std::runtime_error("broken handler"); });
    Receiver("FAIL", "Last");
    EXPECT_THROW(EventManager::PushEvent("FAIL"), std::runtime_error);
    // Thrower records its name before it throws, so it is listed, while Last is never reached.
    EXPECT_EQ(calls, (std::vector<std::string>{"First", "Thrower"}));
}

TEST_F(EventBusTest, ASecondMethodForOneReceiverIsRefusedAndTheFirstStays) {
    Engine::GameObject* go = Receiver("TWICE", "Only");
    EXPECT_THROW(EventManager::AddEvent("TWICE", go, [](Engine::Object&, const EventArgs&) {}), std::invalid_argument);
    // A null receiver is refused with the same exception type as a duplicate.
    EXPECT_THROW(EventManager::AddEvent("TWICE", nullptr, [](Engine::Object&, const EventArgs&) {}),
                 std::invalid_argument);
    EventManager::PushEvent("TWICE");
    EXPECT_EQ(calls, std::vector<std::string>{"Only"});
}

TEST_F(EventBusTest, ADestroyedReceiverIsSkipped) {
    Engine::GameObject* gone = Receiver("GONE", "Gone");
    Receiver("GONE", "Kept");
    Engine::Destroy(gone);
    Frames(1);
    EventManager::PushEvent("GONE");
    EXPECT_EQ(calls, std::vector<std::string>{"Kept"});
    EXPECT_EQ(EventManager::ReceiverCount("GONE"), 1u);
}

TEST_F(EventBusTest, EventBehaviourRegistersItsHandlersForItsLifetime) {
    auto* wallet = Engine::GameObject::Create("Wallet")->AddComponent<Wallet>();
    EXPECT_EQ(wallet->RegisteredEvents(), (std::vector<std::string>{"GOLD", "RESET"}));
    GoldEvent e;
    e.gold = 42;
    wallet->PushEvent(e);
    EXPECT_DOUBLE_EQ(wallet->gold, 42);

    Engine::Destroy(wallet->gameObject());
    Frames(1);
    EXPECT_EQ(EventManager::ReceiverCount("GOLD"), 0u);
    EXPECT_EQ(EventManager::ReceiverCount("RESET"), 0u);
}

TEST_F(EventBusTest, AnEventDeclaredTwiceKeepsItsFirstHandler) {
    Engine::LogCapture log;
    auto* wallet = Engine::GameObject::Create("Wallet")->AddComponent<DoubleWallet>();
    EXPECT_TRUE(log.Contains("DoubleWallet declares a second handler for \"RESET\""));
    EventManager::PushEvent("RESET");
    // The refused handler would have made this 100 or 101.
    EXPECT_EQ(wallet->resets, 1);
    Engine::Destroy(wallet->gameObject());
    Frames(1);
}

} // namespace EventBusTest
