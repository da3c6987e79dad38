/*
 * Drops one holder's claim on a flag, deleting it with the last.
 */
#include "engine/core/LifeFlag.h"

namespace engine {

void LifeFlag::Release(LifeFlag* flag) {
    if (flag != nullptr && --flag->holders == 0) {
        delete flag;
    }
}

}  // namespace engine
