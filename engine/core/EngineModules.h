#pragma once

#include "engine/core/ModuleSlot.h"

namespace engine {

// The modules of the frame, one slot each, named for its job and listed in
// the order Loop.cpp calls them. Each slot is called through one hook:
struct EngineModules {
    ModuleSlot input{"input"};          // PollInput, first: publishes the input fed since the last frame
    ModuleSlot net{"net"};              // PollInput, next: hands back finished HTTP requests
    ModuleSlot physics{"physics"};      // FixedStep, in each fixed step after FixedUpdate
    ModuleSlot ui{"ui"};                // ProcessUIEvents, after the fixed steps, before Update
    ModuleSlot animation{"animation"};  // Animate, after LateUpdate
    ModuleSlot particles{"particles"};  // Animate, after animation
    ModuleSlot audio{"audio"};          // Animate, after particles
    ModuleSlot render{"render"};        // Render, last of the modules
};

// A slot named by its member: &EngineModules::physics.
using ModuleSlotName = ModuleSlot EngineModules::*;

}  // namespace engine
