#pragma once

namespace engine {

// How AddForce and its kin change a body's motion.
enum class ForceMode {
    Force,           // continuous for one step: dv = F * step / mass
    Acceleration,    // continuous for one step, mass ignored: dv = a * step
    Impulse,         // at once: dv = J / mass
    VelocityChange,  // at once, mass ignored: dv = v
};

}  // namespace engine
