#pragma once

#include <functional>
#include <string>

namespace engine {

class GameObject;

// A named template of an object hierarchy: its builder fills in a fresh root
// object (components, children, tuning values). Object::Instantiate runs it;
// the root stays inactive while the builder runs, so Awake sees the finished
// hierarchy.
class Prefab {
public:
    using Builder = std::function<void(GameObject& root)>;

    Prefab(std::string name, Builder builder) : m_name(std::move(name)), m_builder(std::move(builder)) {}

    const std::string& name() const { return m_name; }
    void Build(GameObject& root) const { m_builder(root); }

private:
    std::string m_name;
    Builder m_builder;
};

}  // namespace engine
