#pragma once

namespace engine {

// A subsystem the loop drives at fixed points of the frame (input, physics,
// UI, animation, audio, rendering). Each hook is optional.
class EngineModule {
public:
    virtual ~EngineModule() = default;

    virtual void PollInput() {}
    // One fixed step of `step` seconds: simulate, then deliver contacts.
    virtual void FixedStep(float step) { (void)step; }
    virtual void ProcessUIEvents() {}
    // Animation, particles and audio, after LateUpdate.
    virtual void Animate(float deltaTime) { (void)deltaTime; }
    virtual void Render() {}
};

}  // namespace engine
