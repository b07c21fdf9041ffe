/*
 * Counts allocations and can trace each one to stderr. NoteAllocation feeds a process-wide counter
 * that callers read before and after a stretch of work.
 */
#include "AllocationCounter.h"
#include "tests/support/ReplacedAllocation.h"

#include <execinfo.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {
std::atomic<uint64_t> g_allocations{0};
std::atomic<bool> g_trace{false};
thread_local bool t_inTrace = false; // backtrace() may allocate on its first call
} // namespace

void NoteAllocation(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (!g_trace.load(std::memory_order_relaxed) || t_inTrace) return;
    // Set per thread, so allocations made while tracing are counted but do not trace themselves
    // again.
    t_inTrace = true;
    char line[64];
    const int n = std::snprintf(line, sizeof line, "allocation of %zu bytes:\n", size);
    // A stack buffer and a raw write avoid stdio's buffering here.
    if (n > 0) (void)!write(STDERR_FILENO, line, static_cast<size_t>(n));
    void* frames[24];
    backtrace_symbols_fd(frames, backtrace(frames, 24), STDERR_FILENO);
    t_inTrace = false;
}

namespace Bench {
uint64_t AllocationCount() { return g_allocations.load(std::memory_order_relaxed); }

void TraceAllocations(bool on) {
    // Read once, at the first call; later changes to the environment have no effect.
    static const bool wanted = [] {
        const char* v = std::getenv("DINO_BENCH_ALLOC_TRACE");
        return v && std::strcmp(v, "1") == 0;
    }();
    g_trace.store(on && wanted, std::memory_order_relaxed);
}
} // namespace Bench
