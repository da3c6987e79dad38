/*
 * Switches scenes in two steps: RequestLoad only notes a registered name, and LoadPending later
 * destroys the active scene's roots, installs a fresh Scene and runs the builder. Roots in the
 * surviving scene are left alone until UnloadAll.
 */
#include "engine/core/SceneManager.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectRegistry.h"
#include "engine/core/Time.h"

namespace engine {

SceneManager::SceneManager(ObjectRegistry& objects)
    : m_objects(objects), m_active(std::make_unique<Scene>("")) {}

void SceneManager::LoadScene(std::string_view name) {
    Engine::Get().scenes().RequestLoad(name);
}

Scene& SceneManager::GetActiveScene() {
    return Engine::Get().scenes().active();
}

void SceneManager::Register(std::string name, Builder builder) {
    m_builders[std::move(name)] = std::move(builder);
}

bool SceneManager::IsRegistered(std::string_view name) const {
    return m_builders.find(name) != m_builders.end();
}

void SceneManager::RequestLoad(std::string_view name) {
    if (!IsRegistered(name)) {
        Log::Error("Cannot load scene '" + std::string(name) + "': no scene of that name is registered");
        return;
    }
    // A later request in the same frame replaces an earlier one.
    m_pending = std::string(name);
}

bool SceneManager::LoadPending() {
    if (!m_pending) {
        return false;
    }
    std::string name = std::move(*m_pending);
    // Cleared before any callback or builder runs, so a load they ask for is kept for the next
    // call.
    m_pending.reset();

    DestroyRoots(*m_active);
    m_objects.FlushDestroyed();
    // A missing count starts at 0, so the first load gets 1 and a restart 2.
    m_active = std::make_unique<Scene>(name, ++m_loadCounts[name]);
    Time::BeginScene();
    Log::Info("Loaded scene '" + name + "'");
    try {
        // The lookup succeeds because RequestLoad accepts only registered names. If the builder
        // throws, the new scene stays active with whatever was built.
        m_builders.find(name)->second();
    } catch (const std::exception& error) {
        Log::Error("Building scene '" + name + "' failed: " + error.what());
    }
    return true;
}

void SceneManager::DestroyRoots(Scene& scene) {
    // Destroying a root removes it from the list, so take from the back.
    while (!scene.roots().empty()) {
        m_objects.DestroyNow(*scene.roots().back());
    }
}

void SceneManager::UnloadAll() {
    m_pending.reset();
    DestroyRoots(*m_active);
    DestroyRoots(m_surviving);
    m_objects.FlushDestroyed();
}

}  // namespace engine
