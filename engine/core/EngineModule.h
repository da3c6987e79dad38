#pragma once

namespace engine {

// A subsystem the loop drives at one fixed point of the frame. A module
// lives in one named slot of the engine (EngineModules lists them and the
// hook each is called through); Loop.cpp calls the slots by name, so the
// order of installation never changes the order of the frame. Every hook is
// optional and does nothing by default.
class EngineModule {
public:
    virtual ~EngineModule() = default;

    // At the start of the frame, before Start (slots input and net).
    virtual void PollInput() {}
    // One fixed step of `step` seconds, after FixedUpdate: simulate, then
    // deliver contacts (slot physics).
    virtual void FixedStep(float step) { (void)step; }
    // After the fixed steps, before Update (slot ui).
    virtual void ProcessUIEvents() {}
    // After LateUpdate, with the frame's scaled time in seconds (slots
    // animation, particles and audio, in that order).
    virtual void Animate(float deltaTime) { (void)deltaTime; }
    // After the animation phase, before the end of the frame (slot render).
    virtual void Render() {}
};

}  // namespace engine
