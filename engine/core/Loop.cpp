// The frame, top to bottom. Every phase of the game's frame is called from
// here, in this order, so the order can be read in one place:
//
//   input          the input fed since the last frame is published; the net
//                  module hands back finished HTTP requests
//   Start          of components new since the last frame
//   fixed steps    as many as scaled time owes (RunFixedSteps), each:
//                  FixedUpdate, the physics step with its trigger and contact
//                  callbacks, then sequences waiting for a physics step
//   UI events      pointer events through the current EventSystem
//   Update         then sequences waiting a frame or a time
//   LateUpdate
//   animation, particles, audio, with the frame's scaled time
//   render
//   end of frame   sequences waiting for it, destroys, a pending scene load
//
// Modules are called by their slot's name (EngineModules), so the order in
// which they were installed does not matter; an empty slot does nothing.

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/EngineModule.h"
#include "engine/core/FixedTimestep.h"
#include "engine/core/Time.h"

namespace engine {

void Engine::RunFrame(float realDeltaSeconds) {
    AdvanceClock(realDeltaSeconds);

    m_modules.input->PollInput();
    m_modules.net->PollInput();
    m_objects.RunStarts();

    RunFixedSteps();

    m_modules.ui->ProcessUIEvents();
    m_objects.RunStarts();
    m_objects.RunUpdate();
    m_sequences.ResumeFrameWaiters();
    m_objects.RunLateUpdate();

    const float deltaTime = Time::deltaTime();
    m_modules.animation->Animate(deltaTime);
    m_modules.particles->Animate(deltaTime);
    m_modules.audio->Animate(deltaTime);
    m_modules.render->Render();

    m_sequences.ResumeEndOfFrameWaiters();
    m_objects.FlushDestroyed();
    m_scenes.LoadPending();
}

// Scaled time feeds the fixed-step accumulator, so a time scale of 0 stops
// physics and everything that steps with it.
void Engine::AdvanceClock(float realDeltaSeconds) {
    const float real = std::clamp(realDeltaSeconds, 0.0f, kMaxFrameTime);
    TimeState& clock = Time::s_state;
    ++clock.frameCount;
    clock.unscaledDeltaTime = real;
    clock.deltaTime = real * clock.timeScale;
    clock.unscaledTime += real;
    clock.time += clock.deltaTime;
    clock.sceneTime += clock.deltaTime;
    clock.stepBacklog += clock.deltaTime;
}

void Engine::RunFixedSteps() {
    TimeState& clock = Time::s_state;
    const FixedStepPlan plan =
        PlanFixedSteps(clock.stepBacklog, Time::kFixedDeltaTime, kMaxFixedStepsPerFrame);
    clock.stepBacklog = plan.remainder;
    for (int step = 0; step < plan.steps; ++step) {
        m_objects.RunStarts();
        clock.fixedTime += Time::kFixedDeltaTime;
        clock.sceneFixedTime += Time::kFixedDeltaTime;
        clock.inFixedStep = true;
        m_objects.RunFixedUpdate();
        m_modules.physics->FixedStep(Time::kFixedDeltaTime);
        ++clock.fixedStepCount;
        m_sequences.ResumePhysicsStepWaiters();
        clock.inFixedStep = false;
    }
    if (plan.steps == 0) {
        return;
    }
    // After a dropped backlog, fixed time must not lag frame time for ever.
    const double lag = clock.time - Time::kFixedDeltaTime - clock.fixedTime;
    if (lag > 0.0) {
        clock.fixedTime += lag;
        clock.sceneFixedTime += lag;
    }
}

}  // namespace engine
