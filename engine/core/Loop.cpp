// The frame, top to bottom. Every phase of the game's frame is called from
// here, in this order, so the order can be read in one place.

#include "engine/core/Engine.h"
#include "engine/core/EngineModule.h"
#include "engine/core/FixedTimestep.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"

namespace engine {

void Engine::RunFrame(float realDeltaSeconds) {
    AdvanceClock(realDeltaSeconds);

    Input::BeginFrame();
    ForEachModule(&EngineModule::PollInput);
    m_objects.RunStarts();

    RunFixedSteps();

    ForEachModule(&EngineModule::ProcessUIEvents);
    m_objects.RunStarts();
    m_objects.RunUpdate();
    m_sequences.ResumeFrameWaiters();
    m_objects.RunLateUpdate();

    ForEachModule(&EngineModule::Animate, Time::deltaTime());
    ForEachModule(&EngineModule::Render);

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
        ForEachModule(&EngineModule::FixedStep, Time::kFixedDeltaTime);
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

template <class Hook, class... Args>
void Engine::ForEachModule(Hook hook, Args... args) {
    for (size_t i = 0; i < m_modules.size(); ++i) {
        (m_modules[i]->*hook)(args...);
    }
}

}  // namespace engine
