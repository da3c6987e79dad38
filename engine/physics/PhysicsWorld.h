#pragma once

#include <memory>

#include "engine/core/EngineModule.h"

namespace engine {

class Engine;

// The simulation (Bullet), as the physics slot's module: stepped once per
// fixed step by the loop, then it delivers trigger and collision events. One
// per engine, installed (by InstallStandardModules) before bodies are
// created; the engine owns it and keeps it until every object is gone. Same inputs in the
// same order give bit-identical trajectories.
class PhysicsWorld final : public EngineModule {
public:
    static PhysicsWorld& Install(Engine& engine);
    // The installed world, or nullptr.
    static PhysicsWorld* Current();

    PhysicsWorld();
    ~PhysicsWorld() override;

    void FixedStep(float step) override;

    struct Impl;
    Impl& impl() { return *m_impl; }

private:
    std::unique_ptr<Impl> m_impl;
};

}  // namespace engine
