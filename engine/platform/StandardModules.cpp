/*
 * Puts the standard modules into an engine in one fixed order, with two flags that decide about
 * audio output and rendering.
 */
#include "engine/platform/StandardModules.h"

#include "engine/anim/AnimationSystem.h"
#include "engine/audio/AudioSystem.h"
#include "engine/input/InputModule.h"
#include "engine/net/HttpClient.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/ParticleSimulation.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UIModule.h"

namespace engine {

void InstallStandardModules(Engine& engine, const StandardModules& modules) {
    InputModule::Install(engine);
    HttpClient::Install(engine);
    PhysicsWorld::Install(engine);
    UIModule::Install(engine);
    AnimationSystem::Install(engine);
    ParticleSimulation::Install(engine);
    AudioSystem::Install(engine, modules.audioDevice);
    // The renderer needs a GL context, so the default flags leave it out.
    if (modules.graphics) {
        Renderer::Install(engine);
    }
}

}  // namespace engine
