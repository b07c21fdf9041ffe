// Taking a pooled object back must not allocate, even when every object comes home at once for
// the first time (an arena's enemies given back after a wave): the pool makes room for them as
// it creates them. This file replaces the global allocation functions for the whole test
// binary (CountingAllocator.h); they count only while a measurement is open.

#include "framework/ui/FrameworkUiTypes.h"
#include "framework/ui/ZuObjectPoolManager.h"
#include "tests/support/CountingAllocator.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

using TestSupport::Allocations;

namespace ZuSdk {
namespace {

class PoolAllocation : public EngineTest::EngineFixture {
protected:
    void SetUp() override {
        RegisterFrameworkUiTypes();
        EngineFixture::SetUp();
    }
};

TEST_F(PoolAllocation, EveryObjectComingHomeAtOnceDoesNotAllocate) {
    auto* root = Engine::GameObject::Create("EnemyPool");
    auto* prefab = Engine::GameObject::Create("Enemy", root->transform());
    prefab->AddComponent<ZuObjectPoolItem>();
    prefab->SetActive(false);
    auto* pool = root->AddComponent<ZuObjectPoolManager>();
    pool->template_ = prefab;
    pool->amountFirst = 0;
    auto* arena = Engine::GameObject::Create("Arena");
    Frames(1);

    // Each borrow finds every earlier object away and makes a new one.
    std::vector<Engine::GameObject*> lent;
    for (int i = 0; i < 40; ++i) lent.push_back(pool->BorrowObject<ZuObjectPoolItem>(arena->transform())->gameObject());
    ASSERT_EQ(pool->pool.size(), 40u);

    Allocations::count = 0;
    Allocations::counting = true;
    for (Engine::GameObject* go : lent) pool->GiveBackObject(go);
    Allocations::counting = false;
    EXPECT_EQ(Allocations::count, 0);
    EXPECT_EQ(root->childCount(), 41u); // the template and every object
}

} // namespace
} // namespace ZuSdk
