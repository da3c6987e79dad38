#pragma once

#include <memory>
#include <vector>

#include "engine/core/EngineModule.h"
#include "engine/core/EngineModules.h"
#include "engine/core/ObjectRegistry.h"
#include "engine/core/PrefabLibrary.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SequenceScheduler.h"

namespace engine {

class Store;

// The running engine: objects, sequences, scenes, prefabs, the subsystems
// the loop drives, and the stored-settings store. Exactly one exists while
// the game (or a test) runs; it is reached through Engine::Get(). Each engine
// starts the clock and the random stream afresh, so nothing from an earlier
// run (a test before) carries over.
class Engine {
public:
    // Frames longer than this are simulated as this long, so a stall (a
    // debugger, a slow load) does not fast-forward the game.
    static constexpr float kMaxFrameTime = 1.0f / 3.0f;
    static constexpr int kMaxFixedStepsPerFrame = 16;  // a third of a second of steps

    Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    ~Engine();

    static Engine& Get();
    static bool Exists() { return s_current != nullptr; }

    // One whole frame; the order of its phases is in Loop.cpp.
    void RunFrame(float realDeltaSeconds);

    ObjectRegistry& objects() { return m_objects; }
    SequenceScheduler& sequences() { return m_sequences; }
    SceneManager& scenes() { return m_scenes; }
    PrefabLibrary& prefabs() { return m_prefabs; }

    // Installs a module the engine owns into its slot (&EngineModules::physics,
    // say). The loop calls it there, whenever it was installed; it is
    // destroyed only after every object, so components can still reach it
    // while they are destroyed. A programming error (logged and thrown, with
    // the fix) when the slot already holds a module.
    template <class Module, class... Args>
    Module& InstallModule(ModuleSlotName slot, Args&&... args) {
        ModuleSlot& place = m_modules.*slot;
        place.ExpectEmpty();
        auto owned = std::make_unique<Module>(std::forward<Args>(args)...);
        Module& module = *owned;
        m_ownedModules.push_back(std::move(owned));
        place.Fill(module);
        return module;
    }
    const EngineModules& modules() const { return m_modules; }

    void AttachStore(std::unique_ptr<Store> store);
    bool HasStore() const { return m_store != nullptr; }
    // The installation's stored settings; a programming error (logged and
    // thrown) when none is attached.
    Store& store();

private:
    void AdvanceClock(float realDeltaSeconds);
    void RunFixedSteps();

    static inline Engine* s_current = nullptr;

    SequenceScheduler m_sequences;
    ObjectRegistry m_objects{m_sequences};
    SceneManager m_scenes{m_objects};
    PrefabLibrary m_prefabs;
    EngineModules m_modules;
    std::vector<std::unique_ptr<EngineModule>> m_ownedModules;  // in installation order
    std::unique_ptr<Store> m_store;
};

}  // namespace engine
