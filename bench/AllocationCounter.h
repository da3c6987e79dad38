#pragma once

// Counts every C++ allocation of the process, so a frame or a step that
// allocates shows up in a benchmark's numbers. Include it from exactly one
// source of a benchmark program: it replaces the global operator new.

#include <atomic>
#include <cstdlib>
#include <new>

namespace benchsupport {
inline std::atomic<long long> g_allocations{0};
}  // namespace benchsupport

void* operator new(std::size_t size) {
    ++benchsupport::g_allocations;
    if (void* memory = std::malloc(size == 0 ? 1 : size)) {
        return memory;
    }
    throw std::bad_alloc();
}
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
