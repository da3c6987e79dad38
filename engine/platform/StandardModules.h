#pragma once

namespace engine {

class Engine;

// Which of the standard modules the platform can carry.
struct StandardModules {
    bool graphics = false;     // a GL context exists: the renderer draws into it
    bool audioDevice = false;  // a sound device may be opened; else the silent backend
};

// Fills the slots of a fresh engine with the standard modules: input, net,
// physics, ui, animation, particles and audio on every platform (headless
// too, so a headless run simulates what a windowed one does), and render
// when there are graphics. The one place where the game, the tools and the
// test fixtures get their modules; a slot already filled fails loudly.
void InstallStandardModules(Engine& engine, const StandardModules& modules = {});

}  // namespace engine
