// PoolManager: copies made on the first frame, lending and returning, growth, and requests for
// objects that are not in use or were never set up.

#include "support/EngineFixture.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Template.h"
#include "sdk/common/CommonTypes.h"
#include "sdk/common/PoolManager.h"

namespace PoolManagerTest {

using KelvoCommon::PoolManager;

// Runs a pool manager through setup, lending, returning and loading from a template. SetUp
// configures one group and lets a frame pass, after which the idle copies exist. Activate moves a
// copy from the idle list to the in-use list or makes a new one, and Deactivate moves it back. The
// tests follow this through the sizes of the two lists and the manager's child count, which shows
// whether a copy was made.
class PoolManagerTest : public EngineTest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        coin = Engine::GameObject::Create("Coin");
        gem = Engine::GameObject::Create("Gem");
        manager = Engine::GameObject::Create("Pools")->AddComponent<PoolManager>();
        // Group 1 holds id 7 with two coins and id 8 with no gems. The list must be set before the
        // frame below, which makes the copies.
        manager->listPoolGroup = {{"Loot", 1, {{7, coin, 2}, {8, gem, 0}}}};
        Frames(1);
    }
    // Indexing creates absent entries, so asking for the size of an unknown pool adds it to the
    // map. Use ContainsKey to test whether a pool exists, as the check for id 8 does.
    size_t Idle(int group, int id) { return manager->allListObject[group][id].size(); }
    size_t InUse(int group, int id) { return manager->allListObjectActivate[group][id].size(); }

    Engine::GameObject* coin = nullptr;
    Engine::GameObject* gem = nullptr;
    PoolManager* manager = nullptr;
};

TEST_F(PoolManagerTest, FirstFrameMakesTheAmountAsInactiveChildrenParkedAway) {
    EXPECT_EQ(PoolManager::INSTANCE.Get(), manager);
    EXPECT_EQ(manager->gameObject()->scene(), Engine::SceneManager::PersistentScene());
    ASSERT_EQ(Idle(1, 7), 2u);
    for (const auto& copy : manager->allListObject[1][7]) {
        EXPECT_FALSE(copy->activeSelf());
        EXPECT_EQ(copy->transform()->parent(), manager->transform());
        EXPECT_EQ(copy->transform()->position(), glm::vec3(1000.0f));
    }
    EXPECT_FALSE(manager->allListObject.ContainsKey(1, 8)); // amount 0 makes no list
}

TEST_F(PoolManagerTest, ActivateLendsIdleCopiesThenGrowsFromTheTemplate) {
    Engine::GameObject* a = manager->Activate(1, 7);
    Engine::GameObject* b = manager->Activate(1, 7);
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    EXPECT_TRUE(a->activeSelf());
    EXPECT_EQ(Idle(1, 7), 0u);
    Engine::GameObject* c = manager->Activate(1, 7); // none idle: one more
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(c->activeSelf());
    EXPECT_EQ(InUse(1, 7), 3u);
    EXPECT_EQ(Idle(1, 7), 0u);
    // Two copies from setup and one made on demand; lent copies stay children of the manager.
    EXPECT_EQ(manager->transform()->childCount(), 3);
}

TEST_F(PoolManagerTest, AnIdleCopyThatIsActiveIsPassedOverForANewOne) {
    // Switching both idle copies on behind the manager's back makes them unfit to lend, though
    // they stay listed. The request therefore makes a third child and the idle count remains 2.
    manager->allListObject[1][7][0]->SetActive(true);
    manager->allListObject[1][7][1]->SetActive(true);
    Engine::GameObject* lent = manager->Activate(1, 7);
    ASSERT_NE(lent, nullptr);
    EXPECT_EQ(Idle(1, 7), 2u);
    EXPECT_EQ(manager->transform()->childCount(), 3);
}

TEST_F(PoolManagerTest, RequestsForPoolsThatWereNeverSetUpAnswerNone) {
    struct Case {
        int group, id;
    };
    // In turn: an unknown group, an unknown id in a known group, and an id that was configured
    // with amount 0.
    for (const Case& c : {Case{2, 7}, Case{1, 9}, Case{1, 8}}) {
        SCOPED_TRACE(std::to_string(c.group) + "/" + std::to_string(c.id));
        EXPECT_EQ(manager->Activate(c.group, c.id), nullptr);
    }
    // Still the two coins from setup, so the failed requests made nothing.
    EXPECT_EQ(manager->transform()->childCount(), 2);
}

TEST_F(PoolManagerTest, DeactivateReturnsACopyOnceAndIgnoresObjectsNotInUse) {
    Engine::GameObject* lent = manager->Activate(1, 7);
    manager->Deactivate(1, 7, lent);
    EXPECT_FALSE(lent->activeSelf());
    EXPECT_EQ(Idle(1, 7), 2u);
    EXPECT_EQ(InUse(1, 7), 0u);

    Engine::LogCapture log;
    manager->Deactivate(1, 7, lent); // a second return
    manager->Deactivate(1, 7, coin); // never lent
    manager->Deactivate(3, 3, lent); // another pool
    manager->Deactivate(1, 7, nullptr);
    EXPECT_TRUE(log.Contains("not in use there; ignored"));
    // A repeated return that was listed again would give 3 here, and the same object could then be
    // lent to two users.
    EXPECT_EQ(Idle(1, 7), 2u); // listed once only
    // The template itself was passed in but never lent, so it must not be switched off.
    EXPECT_TRUE(coin->activeSelf());

    // Both copies lent again: no third one is made.
    EXPECT_NE(manager->Activate(1, 7), manager->Activate(1, 7));
    // The two calls above must yield different objects, and the count of 2 shows that both came
    // from the idle list.
    EXPECT_EQ(manager->transform()->childCount(), 2);
}

TEST_F(PoolManagerTest, ACopyDestroyedElsewhereDropsOut) {
    // Destroys one of the two idle copies without telling the manager. One usable copy is left, so
    // two requests need one new copy.
    Engine::Destroy(manager->allListObject[1][7][0].Get());
    Frames(1);
    ASSERT_NE(manager->Activate(1, 7), nullptr);
    ASSERT_NE(manager->Activate(1, 7), nullptr); // made anew
    EXPECT_EQ(InUse(1, 7), 2u);
}

TEST_F(PoolManagerTest, ASecondManagerRemovesItself) {
    Engine::LogCapture log;
    auto* second = Engine::GameObject::Create("More")->AddComponent<PoolManager>();
    // The newcomer is marked for destruction as soon as it is added, with no frame in between, and
    // INSTANCE keeps the first manager.
    EXPECT_TRUE(second->IsDestroyPending());
    EXPECT_EQ(PoolManager::INSTANCE.Get(), manager);
}

TEST_F(PoolManagerTest, GroupsAreReadFromTemplatesAndUnknownKeysFail) {
    // Registration comes before parsing, because the template names its component type by the
    // string PoolManager.
    KelvoCommon::RegisterCommonTypes();
    const auto parse = [](const char* groups, std::string& error) {
        // Wraps the given group list in a template whose child Coin is there for the ob field to
        // refer to by name.
        auto node = Engine::Json::parse(std::string(R"({"name": "Pools", "components": [{"type": "PoolManager",
            "listPoolGroup": )") + groups +
                                        R"(}], "children": [{"name": "Coin"}]})");
        return Engine::Template::FromJson(node, "Test/Pools.json", error);
    };
    std::string error;
    auto good =
        parse(R"([{"name": "Loot", "id": 1, "listPoolObject": [{"id": 7, "ob": "Coin", "amount": 3}]}])", error);
    ASSERT_TRUE(good) << error;
    const auto& groups = good->prototype().GetComponent<PoolManager>()->listPoolGroup;
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(groups[0].name, "Loot");
    ASSERT_EQ(groups[0].listPoolObject.size(), 1u);
    EXPECT_EQ(groups[0].listPoolObject[0].amount, 3);
    EXPECT_EQ(groups[0].listPoolObject[0].ob->name(), "Coin");

    EXPECT_FALSE(parse(R"([{"id": 1, "listPoolObject": [{"id": 7, "count": 3}]}])", error));
    // The error must give the path down to the unknown key, with list indices, so that the faulty
    // entry can be found in a large template.
    EXPECT_NE(error.find("/listPoolGroup/0/listPoolObject/0/count"), std::string::npos) << error;
}

} // namespace PoolManagerTest
