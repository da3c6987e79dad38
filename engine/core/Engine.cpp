/*
 * Sets up, tears down and gives access to the single running engine and its store. Construction
 * throws if an engine already exists, and otherwise resets the clock, random stream and quit
 * request.
 */
#include "engine/core/Engine.h"

#include <stdexcept>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "engine/store/Store.h"

namespace engine {

Engine::Engine() {
    if (s_current != nullptr) {
        throw std::logic_error("Only one Engine may exist at a time");
    }
    s_current = this;
    Time::s_state = {};
    Random::InitState(Random::kDefaultSeed);
    Application::ClearQuitRequest();
}

Engine::~Engine() {
    // Scenes go first, while the modules and s_current are still there for components being
    // destroyed to use.
    m_scenes.UnloadAll();
    while (!m_ownedModules.empty()) {
        m_ownedModules.pop_back();  // latest first: later modules may use earlier ones
    }
    s_current = nullptr;
}

Engine& Engine::Get() {
    if (s_current == nullptr) {
        throw std::logic_error("No Engine is running");
    }
    return *s_current;
}

void Engine::AttachStore(std::unique_ptr<Store> store) {
    m_store = std::move(store);
}

Store& Engine::store() {
    if (m_store == nullptr) {
        Log::Error("Stored settings were used before a store was attached to the engine");
        throw std::logic_error("No store attached to the engine");
    }
    return *m_store;
}

}  // namespace engine
