/*
 * Exercises a pool that clones a template object, lends the clones out and takes them back. The
 * first frame, or an earlier call to Init, makes amountFirst clones; borrowing then takes the
 * first free entry in list order and adds a clone when none is free. Returning frees and
 * deactivates an object but leaves its entry where it was, so the list can grow and does not
 * shrink. Templates come either from a scene child or from a parsed resource, and both routes are
 * covered.
 */
#include "framework/ui/FrameworkUiTypes.h"
#include "framework/ui/ZuObjectPoolManager.h"

#include "platform/engine/Instantiate.h"
#include "platform/engine/Log.h"
#include "platform/engine/Template.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

namespace ZuSdk {
namespace {

class PoolTest : public EngineTest::EngineFixture {
protected:
    void SetUp() override {
        RegisterFrameworkUiTypes();
        EngineFixture::SetUp();
    }

    // A pool object with an inactive template child "Enemy", as a scene would configure it.
    ZuObjectPoolManager* ScenePool(int amountFirst) {
        auto* root = Engine::GameObject::Create("EnemyPool");
        auto* prefab = Engine::GameObject::Create("Enemy", root->transform());
        prefab->AddComponent<ZuObjectPoolItem>();
        // The 45 degree turn gives the tests something to recognise: a fresh clone must carry it,
        // while a clone borrowed with a parent must have lost it.
        prefab->transform()->SetLocalEulerAngles({0, 45, 0});
        prefab->SetActive(false);
        auto* pool = root->AddComponent<ZuObjectPoolManager>();
        pool->template_ = prefab;
        pool->amountFirst = amountFirst;
        pool->hidePosition = {0, -100, 0};
        return pool;
    }

    // Lists the pool in its own order, which is also the order of borrowing. An entry whose clone
    // was destroyed elsewhere reads "<gone>".
    static std::vector<std::string> Names(const ZuObjectPoolManager& pool) {
        std::vector<std::string> names;
        for (const auto& item : pool.pool) names.push_back(item ? item->name() : "<gone>");
        return names;
    }
};

TEST_F(PoolTest, FirstFrameMakesTheFirstClonesAndBorrowingGrowsByOne) {
    ZuObjectPoolManager* pool = ScenePool(3);
    Frames(1);
    ASSERT_EQ(pool->pool.size(), 3u);
    for (const auto& item : pool->pool) {
        EXPECT_FALSE(item->gameObject()->activeSelf());
        EXPECT_FALSE(item->isUsing);
        EXPECT_EQ(item->transform()->parent(), pool->transform());
        EXPECT_EQ(item->transform()->position(), glm::vec3(0, -100, 0));
        EXPECT_NEAR(item->transform()->eulerAngles().y, 45.0f, 1e-3f);
    }
    std::vector<Engine::GameObject*> lent;
    // The first three calls use up the prepared clones and the fourth has to make one. Its name
    // ends in 4 because the number continues from the size of the pool.
    for (int i = 0; i < 4; ++i) lent.push_back(pool->BorrowObject());
    EXPECT_EQ(Names(*pool),
              (std::vector<std::string>{"Enemy(Clone)1", "Enemy(Clone)2", "Enemy(Clone)3", "Enemy(Clone)4"}));
    EXPECT_EQ(lent[3]->name(), "Enemy(Clone)4");
    for (auto* go : lent) EXPECT_TRUE(go->GetComponent<ZuObjectPoolItem>()->isUsing);
    EXPECT_FALSE(lent[0]->activeSelf()); // returned unchanged: the caller activates
}

TEST_F(PoolTest, BorrowWithAParentAttachesAndActivates) {
    ZuObjectPoolManager* pool = ScenePool(1);
    Frames(1);
    auto* holder = Engine::GameObject::Create("Holder");
    holder->transform()->SetLocalPosition({3, 0, 0});
    // The doubled scale shows that the local transform is reset, not kept in world terms: a clone
    // that held its world size here would end up with a local scale of 0.5, not 1.
    holder->transform()->SetLocalScale({2, 2, 2});

    auto* item = pool->BorrowObject<ZuObjectPoolItem>(holder->transform());
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->transform()->parent(), holder->transform());
    EXPECT_EQ(item->transform()->localPosition(), glm::vec3(0));
    EXPECT_EQ(item->transform()->localScale(), glm::vec3(1));
    EXPECT_NEAR(item->transform()->localEulerAngles().y, 0.0f, 1e-3f);
    EXPECT_TRUE(item->gameObject()->activeInHierarchy());

    // The one prepared clone is already lent, so this call makes a second. Without a parent it
    // stays inactive under the pool, and the caller has to place and activate it.
    auto* plain = pool->BorrowObject<ZuObjectPoolItem>();
    EXPECT_FALSE(plain->gameObject()->activeSelf());
    EXPECT_EQ(plain->transform()->parent(), pool->transform());
}

TEST_F(PoolTest, GiveBackAllKeepsWorldPositionsAndReusesFromTheFront) {
    // Starting with no clones means that each borrow below adds one, so items and the pool's list
    // have the same order.
    ZuObjectPoolManager* pool = ScenePool(0);
    Frames(1);
    auto* holder = Engine::GameObject::Create("Holder");
    int giveBacks = 0;
    std::vector<ZuObjectPoolItem*> items;
    for (int i = 0; i < 3; ++i) {
        auto* item = pool->BorrowObject<ZuObjectPoolItem>(holder->transform());
        item->onGiveBack.AddListener([&] { ++giveBacks; });
        // Each clone gets a world position of its own, which must survive the move back under the
        // pool.
        item->transform()->SetPosition({float(i), 5, 0});
        items.push_back(item);
    }
    pool->GiveBackAll();
    EXPECT_EQ(giveBacks, 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(items[size_t(i)]->isUsing);
        EXPECT_FALSE(items[size_t(i)]->gameObject()->activeSelf());
        EXPECT_EQ(items[size_t(i)]->transform()->parent(), pool->transform());
        EXPECT_EQ(items[size_t(i)]->transform()->position(), glm::vec3(float(i), 5, 0)); // not moved to hidePosition
    }
    // All three are free again, and the search starts at the front, so the first clone is lent
    // once more. It is therefore in use when GiveBack is called on it below.
    EXPECT_EQ(pool->BorrowObject(), items[0]->gameObject());

    // A second return is harmless: still free and inactive, and the event fires again.
    pool->GiveBackObject(items[1]->gameObject());
    EXPECT_EQ(giveBacks, 4);
    EXPECT_FALSE(items[1]->isUsing);

    // GiveBack alone only frees the item.
    items[0]->gameObject()->SetActive(true);
    items[0]->GiveBack();
    EXPECT_FALSE(items[0]->isUsing);
    EXPECT_TRUE(items[0]->gameObject()->activeSelf());
    // GiveBack fires the event too: three from GiveBackAll, one from the repeated return and one
    // from here make five.
    EXPECT_EQ(giveBacks, 5);
}

TEST_F(PoolTest, CodePoolFromATemplateResource) {
    std::string error;
    const auto prefab = Engine::Template::FromJson(
        Engine::Json::parse(
            R"({"name":"Dino1003","active":false,"transform":{"type":"Transform","localRotation":[0,90,0]}})"),
        "test", error);
    ASSERT_NE(prefab, nullptr) << error;

    auto* go = Engine::GameObject::Create("Dino1003_Pool");
    auto* pool = go->AddComponent<ZuObjectPoolManager>();
    pool->SetTemplate(prefab);
    pool->amountFirst = 2;
    // Calling Init by hand makes the clones at once, so the pool can be used before its first
    // frame. SetTemplate and amountFirst must come before it, as Init reads both.
    pool->Init();
    ASSERT_EQ(pool->pool.size(), 2u);
    auto* borrowed = pool->BorrowObject();
    EXPECT_EQ(borrowed->name(), "Dino1003(Clone)1");
    EXPECT_NE(borrowed->GetComponent<ZuObjectPoolItem>(), nullptr); // added: the model has none
    EXPECT_NEAR(borrowed->transform()->eulerAngles().y, 90.0f, 1e-3f);
    Frames(1); // the first frame's Init finds the pool full
    EXPECT_EQ(pool->pool.size(), 2u);
}

TEST_F(PoolTest, ClonesDestroyedElsewhereAreSkipped) {
    ZuObjectPoolManager* pool = ScenePool(2);
    Frames(1);
    Engine::Destroy(pool->pool[0]->gameObject());
    // The frame lets the destruction take place. After it the first entry is empty but still in
    // the list, and borrowing has to step over it to the second clone.
    Frames(1);
    Engine::GameObject* lent = pool->BorrowObject();
    EXPECT_EQ(lent->name(), "Enemy(Clone)2");
    // Returning everything must also cope with the empty entry.
    pool->GiveBackAll();
    EXPECT_EQ(pool->pool.size(), 2u); // entries are never removed
}

TEST_F(PoolTest, MisuseFailsSoftly) {
    auto* pool = Engine::GameObject::Create("Empty")->AddComponent<ZuObjectPoolManager>();
    Engine::LogCapture log;
    // With no template there is nothing to clone, so callers must be ready for a null result.
    EXPECT_EQ(pool->BorrowObject(), nullptr);
    EXPECT_TRUE(log.Contains("no template set"));
    auto* stranger = Engine::GameObject::Create("Stranger");
    pool->GiveBackObject(stranger);
    EXPECT_TRUE(log.Contains("not a pooled object"));
    // A refused object is left as it was, whereas a pooled one would have been deactivated.
    EXPECT_TRUE(stranger->activeSelf());
}

TEST_F(PoolTest, ScenePoolLoadsFromATemplateAndClonesRemapReferences) {
    std::string error;
    const auto prefab = Engine::Template::FromJson(Engine::Json::parse(R"({
        "name": "FxPool",
        "components": [{"type": "ZuObjectPoolManager", "template": "Puff", "amountFirst": 2, "hidePosition": [0, -50, 0]}],
        "children": [{"name": "Puff", "active": false, "components": [{"type": "ZuObjectPoolItem"}]}]
    })"),
                                                   "test", error);
    ASSERT_NE(prefab, nullptr) << error;
    auto* pool = Engine::Instantiate(*prefab)->GetComponent<ZuObjectPoolManager>();
    Frames(1);
    ASSERT_EQ(pool->pool.size(), 2u);
    // The JSON names its template "Puff". In the instantiated pool that reference must lead to the
    // pool's own child, or clones would be made from an object outside this instance.
    EXPECT_EQ(pool->template_->transform()->parent(), pool->transform()); // the clone's own child
    EXPECT_EQ(Names(*pool), (std::vector<std::string>{"Puff(Clone)1", "Puff(Clone)2"}));
}

} // namespace
} // namespace ZuSdk
