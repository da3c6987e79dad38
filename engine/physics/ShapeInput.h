#pragma once

#include <cmath>
#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/TypeName.h"
#include "engine/physics/Collider.h"

namespace engine {

// Shape settings come from level data: a NaN or negative extent would poison
// the simulation, so it is refused with a logged error and the old value kept.
inline bool IsUsableExtent(const Collider& collider, std::string_view what,
                           std::initializer_list<float> values, bool mayBeNegative = false) {
    for (float value : values) {
        if (!std::isfinite(value) || (!mayBeNegative && value < 0.0f)) {
            Log::Error("Refused a " + std::string(mayBeNegative ? "non-finite " : "negative or non-finite ") +
                       std::string(what) + " for the " + TypeName(collider) + " of '" + collider.name() +
                       "'");
            return false;
        }
    }
    return true;
}

}  // namespace engine
