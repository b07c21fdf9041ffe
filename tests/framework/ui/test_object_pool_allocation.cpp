// Taking a pooled object back must not allocate, even when every object comes home at once for
// the first time (an arena's enemies given back after a wave): the pool makes room for them as
// it creates them. This file replaces the global operator new for the whole test binary; it
// only counts while a measurement is open.

#include "framework/ui/FrameworkUiTypes.h"
#include "framework/ui/ZuObjectPoolManager.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <new>
#include <vector>

namespace {

bool g_counting = false;
long g_allocations = 0;

} // namespace

// Every form, so that whatever a library allocates through the built-in ones (a stable sort's
// nothrow buffer) is not freed through these.
void* operator new(std::size_t size) {
    if (g_counting) ++g_allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    if (g_counting) ++g_allocations;
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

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

    g_allocations = 0;
    g_counting = true;
    for (Engine::GameObject* go : lent) pool->GiveBackObject(go);
    g_counting = false;
    EXPECT_EQ(g_allocations, 0);
    EXPECT_EQ(root->childCount(), 41u); // the template and every object
}

} // namespace
} // namespace ZuSdk
