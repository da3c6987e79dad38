#pragma once

// A benchmark program that links CountedAllocations.cpp has its global
// operator new replaced by one that counts: every C++ allocation of the
// process, on any thread, from the program's start.
namespace benchsupport {

long long AllocationCount();

}  // namespace benchsupport
