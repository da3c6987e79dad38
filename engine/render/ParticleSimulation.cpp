/*
 * Forwards the engine's Animate call to Simulate on each ParticleSystem in the active list, which
 * a system joins in OnEnable and leaves in OnDisable.
 */
#include "engine/render/ParticleSimulation.h"

#include "engine/core/Engine.h"
#include "engine/render/ActiveList.h"
#include "engine/render/ParticleSystem.h"

namespace engine {

ParticleSimulation& ParticleSimulation::Install(Engine& engine) {
    return engine.InstallModule<ParticleSimulation>(&EngineModules::particles);
}

void ParticleSimulation::Animate(float deltaTime) {
    for (ParticleSystem* system : ActiveList<ParticleSystem>::items()) {
        system->Simulate(deltaTime);
    }
}

}  // namespace engine
