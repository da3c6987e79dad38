#pragma once

#include <cstdint>

namespace engine {

// The clock as game code sees it. All values are seconds. Written only by the
// engine's loop; read anywhere on the main thread.
struct TimeState {
    double time = 0.0;            // scaled game time at the current frame
    double fixedTime = 0.0;       // scaled game time at the current fixed step
    double unscaledTime = 0.0;    // real time since the engine started
    double sceneTime = 0.0;       // scaled game time since the active scene was loaded, at the current frame
    double sceneFixedTime = 0.0;  // the same at the current fixed step
    double stepBacklog = 0.0;     // scaled time not yet simulated by fixed steps, below one step
    float deltaTime = 0.0f;       // scaled duration of the current frame
    float unscaledDeltaTime = 0.0f;
    float timeScale = 1.0f;
    uint64_t frameCount = 0;      // frames begun, the current one included
    uint64_t fixedStepCount = 0;  // fixed steps completed
    bool inFixedStep = false;
};

class Time {
public:
    static constexpr float kFixedDeltaTime = 0.02f;

    // Scaled duration of this frame; inside FixedUpdate and physics callbacks
    // it is the fixed step.
    static float deltaTime() { return s_state.inFixedStep ? kFixedDeltaTime : s_state.deltaTime; }
    static float unscaledDeltaTime() { return s_state.unscaledDeltaTime; }
    static float fixedDeltaTime() { return kFixedDeltaTime; }
    static float timeScale() { return s_state.timeScale; }
    // 0 freezes game time (and with it physics and game-time waits); negative
    // values are treated as 0.
    static void SetTimeScale(float scale) { s_state.timeScale = scale > 0.0f ? scale : 0.0f; }

    // Scaled game time since the engine started; inside fixed steps the time
    // of the step being simulated.
    static float time() { return static_cast<float>(CurrentTime()); }
    static float unscaledTime() { return static_cast<float>(s_state.unscaledTime); }
    static float timeSinceLevelLoad() {
        return static_cast<float>(s_state.inFixedStep ? s_state.sceneFixedTime : s_state.sceneTime);
    }
    static uint64_t frameCount() { return s_state.frameCount; }
    static bool inFixedTimeStep() { return s_state.inFixedStep; }

    static double CurrentTime() { return s_state.inFixedStep ? s_state.fixedTime : s_state.time; }

private:
    // A loaded scene starts on a fresh fixed-step schedule, so what it
    // simulates never depends on how many frames ran before it.
    static void BeginScene() {
        s_state.sceneTime = 0.0;
        s_state.sceneFixedTime = 0.0;
        s_state.stepBacklog = 0.0;
        s_state.fixedTime = s_state.time;
    }

    friend class Engine;
    friend class SequenceScheduler;
    friend class SceneManager;

    static inline TimeState s_state;
};

}  // namespace engine
