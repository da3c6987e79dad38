#pragma once

#include <cstdint>

namespace engine {

// Shared between an object and every Ref to it: `alive` drops to false when
// the object is destroyed, and the flag itself lives until the last holder
// lets go. Main thread only, so the count is a plain integer.
struct LifeFlag {
    bool alive = true;
    uint32_t holders = 1;

    static LifeFlag* Acquire(LifeFlag* flag) {
        if (flag != nullptr) {
            ++flag->holders;
        }
        return flag;
    }

    // Out of line: inlined into two Refs sharing one flag, g++ 12 takes the
    // second release for a use after free.
    static void Release(LifeFlag* flag);
};

}  // namespace engine
