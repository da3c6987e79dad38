#pragma once

// A benchmark program that links the allocation_counter library has its
// global operator new replaced by one that counts, so a frame or a step that
// allocates shows up in its numbers.
namespace benchsupport {

// Every C++ allocation of the process, on any thread, since the program started.
long long AllocationCount();

}  // namespace benchsupport
