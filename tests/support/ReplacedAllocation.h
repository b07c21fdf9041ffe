#pragma once
// Replaces the global allocation functions of the binary whose one source file includes this:
// every form allocates with malloc and frees with free, and each allocation first calls
// NoteAllocation(size), which that file defines. Every form is replaced, so that what a library
// allocates through one of them (a stable sort's nothrow buffer) is never freed through another.
// Keep the including file out of unity batches: inlined into other files' code, GCC pairs the
// replacement delete with the built-in new and warns of a mismatch.

#include <cstdlib>
#include <new>

void NoteAllocation(std::size_t size);

void* operator new(std::size_t size) {
    NoteAllocation(size);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    NoteAllocation(size);
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
