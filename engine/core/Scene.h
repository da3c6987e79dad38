#pragma once

#include <string>
#include <vector>

namespace engine {

class GameObject;

// A loaded scene: its name and its root objects in creation order. The
// engine keeps two: the active scene and the set of surviving objects.
class Scene {
public:
    explicit Scene(std::string name, int loadNumber = 0)
        : m_name(std::move(name)), m_loadNumber(loadNumber) {}

    const std::string& name() const { return m_name; }
    // Which load of this name the engine is on: 1 for the first, 2 for the
    // next (a restart, a later visit); 0 for the scenes never loaded.
    int loadNumber() const { return m_loadNumber; }
    const std::vector<GameObject*>& roots() const { return m_roots; }

private:
    friend class GameObject;
    friend class Object;
    friend class ObjectRegistry;
    friend class SceneManager;

    void AddRoot(GameObject& root) { m_roots.push_back(&root); }
    void RemoveRoot(GameObject& root);

    std::string m_name;
    int m_loadNumber;
    std::vector<GameObject*> m_roots;
};

}  // namespace engine
