#pragma once
// Counts heap allocations made through operator new in this process. Link AllocationCounter.cpp
// into a benchmark to replace the global operator new/delete.

#include <cstdint>

namespace Bench {

uint64_t AllocationCount();

// While on, and the environment has DINO_BENCH_ALLOC_TRACE=1, every allocation writes a
// backtrace to stderr: where a frame that should allocate nothing still does. Symbols need a
// build with debug information (resolve the offsets with addr2line).
void TraceAllocations(bool on);

} // namespace Bench
