#include "platform/engine/RuntimeLocal.h"

#include "platform/engine/Runtime.h"

namespace Engine {
namespace {

uint64_t g_nextSerial = 1;
// The last store looked up and its runtime; cleared when that store goes, so a runtime made
// later at the same address is looked up afresh.
Runtime* g_cachedRuntime = nullptr;
RuntimeLocalStore* g_cachedStore = nullptr;

} // namespace

RuntimeLocalStore::RuntimeLocalStore(Runtime&) : serial_(g_nextSerial++) {}

RuntimeLocalStore::~RuntimeLocalStore() {
    if (g_cachedStore == this) {
        g_cachedStore = nullptr;
        g_cachedRuntime = nullptr;
    }
}

RuntimeLocalStore* RuntimeLocalStore::Current() {
    Runtime* runtime = Runtime::Current();
    if (!runtime) return nullptr;
    if (runtime != g_cachedRuntime || !g_cachedStore) {
        g_cachedStore = &runtime->Subsystem<RuntimeLocalStore>();
        g_cachedRuntime = runtime;
    }
    return g_cachedStore;
}

} // namespace Engine
