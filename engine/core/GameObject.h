#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {

class Prefab;
class Scene;

// A named node of a scene: a Transform, a tag, a layer, an active switch and
// the components it owns. Made with Create or Instantiate, owned by the
// engine, removed with Destroy.
class GameObject final : public Object {
public:
    // A new active object at the origin, as a root of the active scene or as
    // a child of `parent`.
    static GameObject& Create(std::string name);
    static GameObject& Create(std::string name, Transform& parent);
    ~GameObject() override;

    const std::string& name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    const std::string& tag() const { return m_tag; }
    void SetTag(std::string tag) { m_tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return m_tag == tag; }
    int layer() const { return m_layer; }
    void SetLayer(int layer);
    // Grows with every object's change of layer, so a reader can tell that
    // no layer changed without looking at each object.
    static uint32_t layerChanges() { return s_layerChanges; }

    bool activeSelf() const { return m_activeSelf; }
    bool activeInHierarchy() const { return m_activeInHierarchy; }
    void SetActive(bool active);

    Transform& transform() const { return *m_transform; }
    // The scene whose hierarchy holds this object (the surviving set after
    // DontDestroyOnLoad).
    Scene& scene() const;
    // The prefab this object is the root of a copy of, or nullptr.
    const Prefab* prefab() const { return m_prefab; }

    // Adds a component; on an active object its Awake and OnEnable run before
    // this returns.
    template <class T, class... Args>
    T& AddComponent(Args&&... args);

    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    // Depth first from this object, skipping inactive objects unless asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // This object, then its ancestors.
    template <class T>
    T* GetComponentInParent() const;

    size_t componentCount() const { return m_components.size(); }
    Component& GetComponentAt(size_t index) const { return *m_components[index]; }

private:
    friend class Transform;
    friend class ObjectRegistry;
    friend class SceneManager;
    friend class Object;

    explicit GameObject(std::string name);

    void Attach(std::unique_ptr<Component> component, uint32_t callbacks);
    // Relinks this object under `parent` (nullptr: a root of its scene).
    void MoveInHierarchy(Transform* parent);
    void RefreshActiveInHierarchy();
    void RefreshComponents();

    template <class T, class Visit>
    bool VisitDepthFirst(bool includeInactive, Visit&& visit) const;

    std::string m_name;
    std::string m_tag = "Untagged";
    int m_layer = 0;
    static inline uint32_t s_layerChanges = 0;
    bool m_activeSelf = true;
    bool m_activeInHierarchy = true;
    bool m_dead = false;
    Transform* m_transform = nullptr;
    std::vector<std::unique_ptr<Component>> m_components;
    const Prefab* m_prefab = nullptr;
    Scene* m_scene = nullptr;  // for roots only; children belong to their root's scene
};

template <class T, class... Args>
T& GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T> && !std::is_same_v<T, Transform>,
                  "every object has exactly one Transform, made with it");
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& added = *component;
    Attach(std::move(component), Component::CallbacksOf<T>());
    return added;
}

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& component : m_components) {
        if (auto* match = dynamic_cast<T*>(component.get()); match != nullptr && !component->m_dead) {
            return match;
        }
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> found;
    for (const auto& component : m_components) {
        if (auto* match = dynamic_cast<T*>(component.get()); match != nullptr && !component->m_dead) {
            found.push_back(match);
        }
    }
    return found;
}

// Calls visit(T&) for each matching component in depth-first order until it
// returns false; returns false when stopped early.
template <class T, class Visit>
bool GameObject::VisitDepthFirst(bool includeInactive, Visit&& visit) const {
    if (!includeInactive && !m_activeInHierarchy) {
        return true;
    }
    for (const auto& component : m_components) {
        if (auto* match = dynamic_cast<T*>(component.get()); match != nullptr && !component->m_dead) {
            if (!visit(*match)) {
                return false;
            }
        }
    }
    for (Transform* child : m_transform->children()) {
        if (!child->gameObject().VisitDepthFirst<T>(includeInactive, visit)) {
            return false;
        }
    }
    return true;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    T* found = nullptr;
    VisitDepthFirst<T>(includeInactive, [&found](T& match) {
        found = &match;
        return false;
    });
    return found;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    VisitDepthFirst<T>(includeInactive, [&found](T& match) {
        found.push_back(&match);
        return true;
    });
    return found;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const Transform* t = m_transform; t != nullptr; t = t->parent()) {
        if (T* match = t->gameObject().GetComponent<T>()) {
            return match;
        }
    }
    return nullptr;
}

template <class T>
T* Component::GetComponent() const {
    return m_gameObject->GetComponent<T>();
}

template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return m_gameObject->GetComponentInChildren<T>(includeInactive);
}

template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return m_gameObject->GetComponentsInChildren<T>(includeInactive);
}

template <class T>
T* Component::GetComponentInParent() const {
    return m_gameObject->GetComponentInParent<T>();
}

template <class T>
T* Object::FindObjectOfType(bool includeInactive) {
    T* found = nullptr;
    VisitLoadedRoots([&](GameObject& root) {
        found = root.GetComponentInChildren<T>(includeInactive);
        return found == nullptr;
    });
    return found;
}

template <class T>
std::vector<T*> Object::FindObjectsOfType(bool includeInactive) {
    std::vector<T*> found;
    VisitLoadedRoots([&](GameObject& root) {
        for (T* match : root.GetComponentsInChildren<T>(includeInactive)) {
            found.push_back(match);
        }
        return true;
    });
    return found;
}

}  // namespace engine
