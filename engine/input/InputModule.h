#pragma once

#include "engine/core/EngineModule.h"

namespace engine {

class Engine;

// The input slot's module: first thing in the frame it publishes what the
// platform (or a test, or a script) fed Input since the last frame, so "down
// this frame" holds for exactly one frame. Without it, Input keeps showing
// the state it last published. One per engine; the engine owns it.
class InputModule final : public EngineModule {
public:
    static InputModule& Install(Engine& engine);

    void PollInput() override;
};

}  // namespace engine
