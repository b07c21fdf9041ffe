#pragma once
// Counts heap allocations made through operator new in this process. Link AllocationCounter.cpp
// into a benchmark to replace the global operator new/delete.

#include <cstdint>

namespace Bench {

uint64_t AllocationCount();

} // namespace Bench
