#pragma once
// Replaces the global allocation functions of the test binary that includes this, counting
// allocations while `Allocations::counting` is set. Every form is replaced, so that what a
// library allocates through one of them (a stable sort's nothrow buffer) is never freed through
// another. Include it from exactly one source file per binary, and keep that file out of unity
// batches (tests/CMakeLists.txt): inlined into other files' code, GCC pairs the replacement
// delete with the built-in new and warns of a mismatch.

#include <cstdlib>
#include <new>

namespace TestSupport {

struct Allocations {
    static inline bool counting = false;
    static inline long count = 0;
};

} // namespace TestSupport

void* operator new(std::size_t size) {
    if (TestSupport::Allocations::counting) ++TestSupport::Allocations::count;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    if (TestSupport::Allocations::counting) ++TestSupport::Allocations::count;
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
