#pragma once

#include "engine/core/EngineModule.h"

namespace engine {

class Engine;

// Steps every enabled ParticleSystem once per frame with the frame's game
// time, after animation and before audio. Needs no GL, so it runs headless
// as well; the renderer only draws the particles. One per engine; the
// engine owns it.
class ParticleSimulation final : public EngineModule {
public:
    static ParticleSimulation& Install(Engine& engine);

    void Animate(float deltaTime) override;
};

}  // namespace engine
