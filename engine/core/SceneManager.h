#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Scene.h"

namespace engine {

class ObjectRegistry;

// Scenes are registered by name with a builder that creates their objects.
// Loading replaces the active scene at the end of the frame: every object not
// marked to survive is destroyed, then the builder runs.
class SceneManager {
public:
    using Builder = std::function<void()>;

    explicit SceneManager(ObjectRegistry& objects);

    // Asks for `name` to replace the active scene at the end of this frame.
    // An unknown name is logged as an error and nothing changes.
    static void LoadScene(std::string_view name);
    // The active scene (an empty, unnamed one before the first load).
    static Scene& GetActiveScene();

    void Register(std::string name, Builder builder);
    bool IsRegistered(std::string_view name) const;
    void RequestLoad(std::string_view name);
    // Carries out the requested load, if any; the loop calls it at the end of
    // the frame. True when a scene was loaded.
    bool LoadPending();

    Scene& active() { return *m_active; }
    Scene& surviving() { return m_surviving; }

    // Destroys every object of both scenes; the engine's shutdown.
    void UnloadAll();

private:
    void DestroyRoots(Scene& scene);

    ObjectRegistry& m_objects;
    std::map<std::string, Builder, std::less<>> m_builders;
    std::map<std::string, int, std::less<>> m_loadCounts;
    std::unique_ptr<Scene> m_active;
    Scene m_surviving{"DontDestroyOnLoad"};
    std::optional<std::string> m_pending;
};

}  // namespace engine
