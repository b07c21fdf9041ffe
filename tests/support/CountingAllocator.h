#pragma once
// Counts the allocations of the test binary that includes this while `Allocations::counting` is
// set, through the replaced global allocation functions (ReplacedAllocation.h). Include it from
// exactly one source file per binary, and keep that file out of unity batches
// (tests/CMakeLists.txt).

#include "tests/support/ReplacedAllocation.h"

namespace TestSupport {

struct Allocations {
    static inline bool counting = false;
    static inline long count = 0;
};

} // namespace TestSupport

void NoteAllocation(std::size_t) {
    if (TestSupport::Allocations::counting) ++TestSupport::Allocations::count;
}
