/*
 * Creates scene nodes, adds components to them and keeps the cached active state of a hierarchy in
 * step with its switches and links. SetActive and MoveInHierarchy both end in
 * RefreshActiveInHierarchy, which updates the object's own components first and then walks down to
 * its children. Only a root stores its scene, so scene() climbs to the root to find it.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {

GameObject::GameObject(std::string name) : m_name(std::move(name)) {}

GameObject::~GameObject() = default;

GameObject& GameObject::Create(std::string name) {
    Engine& engine = Engine::Get();
    return engine.objects().Create(std::move(name), nullptr, engine.scenes().active());
}

GameObject& GameObject::Create(std::string name, Transform& parent) {
    Engine& engine = Engine::Get();
    return engine.objects().Create(std::move(name), &parent, engine.scenes().active());
}

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Log::Error("Layer " + std::to_string(layer) + " of '" + m_name + "' is outside 0 to 31; kept layer " +
                   std::to_string(m_layer));
        return;
    }
    // Setting the same layer again leaves the counter alone, so readers of layerChanges() see no
    // false change.
    if (layer != m_layer) {
        m_layer = layer;
        ++s_layerChanges;
    }
}

void GameObject::SetActive(bool active) {
    if (active == m_activeSelf) {
        return;
    }
    m_activeSelf = active;
    RefreshActiveInHierarchy();
}

Scene& GameObject::scene() const {
    return *m_transform->root().gameObject().m_scene;
}

void GameObject::Attach(std::unique_ptr<Component> component, uint32_t callbacks) {
    Component& attached = *component;
    // The owner must be set before RefreshActivation, because callbacks run there may look up
    // other components through it.
    attached.m_gameObject = this;
    attached.m_callbacks = callbacks;
    m_components.push_back(std::move(component));
    Engine::Get().objects().Track(attached);
    // A component added to an object already due for destruction is queued for destruction too,
    // and is not activated here.
    if (IsDestroyRequested()) {
        Destroy(attached);
        return;
    }
    attached.RefreshActivation();
}

void GameObject::MoveInHierarchy(Transform* parent) {
    Transform& self = *m_transform;
    // Read before relinking: scene() climbs the parent links, and a root's m_scene is cleared
    // below.
    Scene& ownScene = scene();
    if (self.m_parent != nullptr) {
        auto& siblings = self.m_parent->m_children;
        siblings.erase(std::find(siblings.begin(), siblings.end(), &self));
    } else {
        ownScene.RemoveRoot(*this);
        m_scene = nullptr;
    }
    self.m_parent = parent;
    if (parent != nullptr) {
        parent->m_children.push_back(&self);
    } else {
        m_scene = &ownScene;
        ownScene.AddRoot(*this);
    }
    RefreshActiveInHierarchy();
}

void GameObject::RefreshActiveInHierarchy() {
    const Transform* parent = m_transform->parent();
    const bool active = m_activeSelf && (parent == nullptr || parent->gameObject().m_activeInHierarchy);
    // Descendants depend on this flag and their own switches, so if it is unchanged the whole
    // subtree can be skipped.
    if (active == m_activeInHierarchy) {
        return;
    }
    m_activeInHierarchy = active;
    RefreshComponents();
    // A callback may re-parent children while we walk them.
    const std::vector<Transform*> children = m_transform->children();
    for (Transform* child : children) {
        child->gameObject().RefreshActiveInHierarchy();
    }
}

void GameObject::RefreshComponents() {
    // Index 0 is the Transform, which has no callbacks.
    for (size_t i = 1; i < m_components.size(); ++i) {
        m_components[i]->RefreshActivation();
    }
}

}  // namespace engine
