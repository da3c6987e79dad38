/*
 * Creates game objects, runs the callbacks of their components phase by phase and takes them apart
 * again. Create gives an object its Transform; Track and QueueStart file components into lists
 * that the Run methods walk, passing over what is inactive or marked for destruction. Destruction
 * goes in stages: a request marks at once, DestroyNow notifies, unlinks and marks dead, and
 * FreeDead releases the memory last. The lists hold raw pointers, so a dead component must stay
 * allocated until FreeDead has swept them.
 */
#include "engine/core/ObjectRegistry.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SequenceScheduler.h"
#include "engine/core/TypeName.h"

namespace engine {

ObjectRegistry::ObjectRegistry(SequenceScheduler& sequences) : m_sequences(sequences) {}

// Defaulted here, where GameObject and Component are complete types, because the unique_ptr
// members need that to delete them.
ObjectRegistry::~ObjectRegistry() = default;

// The Transform goes in first, so it sits at index 0 of m_components; NotifyDestroyed relies on
// this. With a parent given, rootScene is not used, since only roots are listed in a scene.
GameObject& ObjectRegistry::Create(std::string name, Transform* parent, Scene& rootScene) {
    auto owned = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
    GameObject& object = *owned;
    m_objects.push_back(std::move(owned));

    auto transform = std::make_unique<Transform>();
    transform->m_gameObject = &object;
    object.m_transform = transform.get();
    object.m_components.push_back(std::move(transform));

    if (parent != nullptr) {
        object.m_transform->m_parent = parent;
        parent->m_children.push_back(object.m_transform);
        object.m_activeInHierarchy = parent->gameObject().activeInHierarchy();
        // A child added to an object already marked must go with it, so it is marked too. Its own
        // request may come up after the parent's has killed it; DestroyNow then returns early.
        if (parent->gameObject().IsDestroyRequested()) {
            RequestDestroy(object);
        }
    } else {
        object.m_scene = &rootScene;
        rootScene.AddRoot(object);
    }
    return object;
}

// The callback bits are tested one by one, so a component can be in several lists, or in none.
void ObjectRegistry::Track(Component& component) {
    if (component.m_callbacks & Component::kFixedUpdate) {
        m_fixedUpdate.push_back(&component);
    }
    if (component.m_callbacks & Component::kUpdate) {
        m_update.push_back(&component);
    }
    if (component.m_callbacks & Component::kLateUpdate) {
        m_lateUpdate.push_back(&component);
    }
}

void ObjectRegistry::QueueStart(Component& component) {
    component.m_startQueued = true;
    m_pendingStart.push_back(&component);
}

void ObjectRegistry::Invoke(Component& component, void (Component::*callback)(),
                            std::string_view callbackName) {
    InvokeGuarded(component, callbackName, [&] { (component.*callback)(); });
}

void ObjectRegistry::ReportException(Component& component, std::string_view callbackName,
                                     std::exception_ptr error) {
    std::string where = "Exception in " + std::string(callbackName) + " of '" + component.name() + "' (" +
                        TypeName(component) + ")";
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& thrown) {
        Log::Error(where + ": " + thrown.what());
    } catch (...) {
        Log::Error(where);
    }
}

void ObjectRegistry::RunStarts() {
    // Starts may create components that want a Start of their own this
    // phase, so drain until nothing new was queued.
    while (!m_pendingStart.empty()) {
        // Swapping leaves m_pendingStart free to grow while a Start queues others, without
        // disturbing the loop over m_startWalk.
        m_startWalk.swap(m_pendingStart);
        for (Component* component : m_startWalk) {
            // Cleared before the checks, so a component skipped here as inactive can be queued
            // again later.
            component->m_startQueued = false;
            if (component->m_dead || component->m_started || component->IsDestroyRequested()) {
                continue;
            }
            // Disabled again before its first frame: OnEnable queues it anew.
            if (!component->isActiveAndEnabled()) {
                continue;
            }
            // Set before the call, so a Start that throws still counts as done and is not
            // repeated.
            component->m_started = true;
            Invoke(*component, &Component::Start, "Start");
        }
        m_startWalk.clear();
    }
}

void ObjectRegistry::Walk(std::vector<Component*>& list, void (Component::*callback)(),
                          std::string_view callbackName) {
    // The size is read again on each pass, so components appended by a callback are reached in the
    // same walk, though they are skipped until their Start has run.
    for (size_t i = 0; i < list.size(); ++i) {
        Component& component = *list[i];
        if (component.m_started && !component.IsDestroyRequested() && component.isActiveAndEnabled()) {
            Invoke(component, callback, callbackName);
        }
    }
}

void ObjectRegistry::RunFixedUpdate() {
    Walk(m_fixedUpdate, &Component::FixedUpdate, "FixedUpdate");
}

void ObjectRegistry::RunUpdate() {
    Walk(m_update, &Component::Update, "Update");
}

void ObjectRegistry::RunLateUpdate() {
    Walk(m_lateUpdate, &Component::LateUpdate, "LateUpdate");
}

// Marking is immediate and covers the whole subtree; the teardown waits in the queue for
// FlushDestroyed.
void ObjectRegistry::RequestDestroy(GameObject& object) {
    if (object.IsDestroyRequested()) {
        return;
    }
    MarkDestroyRequested(object);
    m_destroyRequests.push_back({&object, nullptr});
}

// Children go with their parent, so they stop receiving callbacks at once too.
void ObjectRegistry::MarkDestroyRequested(GameObject& object) {
    object.m_destroyRequested = true;
    for (auto& component : object.m_components) {
        component->m_destroyRequested = true;
    }
    for (Transform* child : object.transform().children()) {
        MarkDestroyRequested(child->gameObject());
    }
}

void ObjectRegistry::RequestDestroy(Component& component) {
    // The Transform carries the parent and child links that the teardown walks, so it can only go
    // together with its object.
    if (&component == &component.gameObject().transform()) {
        Log::Error("Cannot destroy the Transform of '" + component.name() + "'; destroy the object instead");
        return;
    }
    if (component.IsDestroyRequested()) {
        return;
    }
    component.m_destroyRequested = true;
    m_destroyRequests.push_back({nullptr, &component});
}

void ObjectRegistry::FlushDestroyed() {
    // OnDestroy callbacks may ask for more destroys; carry those out too.
    while (!m_destroyRequests.empty()) {
        m_destroyWalk.swap(m_destroyRequests);
        for (const DestroyRequest& request : m_destroyWalk) {
            if (request.object != nullptr) {
                DestroyNow(*request.object);
            } else if (!request.component->m_dead && !request.component->gameObject().m_dead) {
                // If the object died earlier in this flush, its components were notified then, and
                // this request is dropped.
                DestroyComponentNow(*request.component);
            }
        }
        m_destroyWalk.clear();
    }
    // Freed only after the queue is empty, because the requests are raw pointers and may name
    // something that an earlier one destroyed.
    FreeDead();
}

void ObjectRegistry::DestroyNow(GameObject& object) {
    if (object.m_dead) {
        return;
    }
    // Repeated here for objects destroyed without a request, as scene unloading does, and for
    // children attached since the request.
    MarkDestroyRequested(object);
    // Callbacks run while the object is still linked and its Refs still work, so OnDisable and
    // OnDestroy can reach parents, children and stored collaborators.
    NotifyDestroyed(object);
    Transform& transform = object.transform();
    if (transform.m_parent != nullptr) {
        auto& siblings = transform.m_parent->m_children;
        siblings.erase(std::find(siblings.begin(), siblings.end(), &transform));
        transform.m_parent = nullptr;
    } else if (object.m_scene != nullptr) {
        object.m_scene->RemoveRoot(object);
        object.m_scene = nullptr;
    }
    MarkDead(object);
}

void ObjectRegistry::StopAndNotify(Component& component) {
    // Stopped first, so no sequence of this component goes on after its OnDisable or OnDestroy.
    // Each callback is paired with its opposite: OnDisable needs an earlier enable, OnDestroy an
    // earlier Awake.
    m_sequences.StopAllOwnedBy(component);
    if (component.m_enabledNotified) {
        component.m_enabledNotified = false;
        Invoke(component, &Component::OnDisable, "OnDisable");
    }
    if (component.m_awoken) {
        Invoke(component, &Component::OnDestroy, "OnDestroy");
    }
}

void ObjectRegistry::NotifyDestroyed(GameObject& object) {
    // Starts at 1 to leave out the Transform. Indexing, not iterators, keeps the loop valid if a
    // callback adds a component.
    for (size_t i = 1; i < object.m_components.size(); ++i) {
        Component& component = *object.m_components[i];
        if (!component.m_dead) {
            StopAndNotify(component);
        }
    }
    // Copied because a callback may change the child list during the walk.
    const std::vector<Transform*> children = object.transform().children();
    for (Transform* child : children) {
        NotifyDestroyed(child->gameObject());
    }
}

void ObjectRegistry::MarkDead(GameObject& object) {
    for (Transform* child : object.transform().children()) {
        MarkDead(child->gameObject());
    }
    for (auto& component : object.m_components) {
        component->m_dead = true;
        // m_dead is what the registry checks; this call is what makes Refs read empty.
        component->MarkDead();
    }
    object.m_dead = true;
    object.Object::MarkDead();
    m_hasDead = true;
}

void ObjectRegistry::DestroyComponentNow(Component& component) {
    StopAndNotify(component);
    component.m_dead = true;
    component.MarkDead();
    auto& owned = component.gameObject().m_components;
    // Looked up after the callbacks, since those may have changed the vector and invalidated an
    // earlier iterator.
    auto found =
        std::find_if(owned.begin(), owned.end(), [&](const auto& c) { return c.get() == &component; });
    // Ownership is kept here because the walk lists may still point at the component.
    m_deadComponents.push_back(std::move(*found));
    owned.erase(found);
    m_hasDead = true;
}

void ObjectRegistry::FreeDead() {
    if (!m_hasDead) {
        return;
    }
    auto isDead = [](const Component* c) {
        return c->m_dead;
    };
    // Must come before the frees below: isDead reads through the pointers.
    for (auto* list : {&m_fixedUpdate, &m_update, &m_lateUpdate, &m_pendingStart}) {
        std::erase_if(*list, isDead);
    }
    for (size_t i = 0; i < m_objects.size();) {
        if (m_objects[i]->m_dead) {
            m_deadObjects.push_back(std::move(m_objects[i]));
            // The last object fills the gap and the index stays put, so the newcomer is tested
            // too. With A, dead B, C, dead D: D replaces B, is found dead at the same index, C
            // replaces it, and A, C remain. The order of m_objects is not kept.
            m_objects[i] = std::move(m_objects.back());
            m_objects.pop_back();
        } else {
            ++i;
        }
    }
    m_deadObjects.clear();
    m_deadComponents.clear();
    m_hasDead = false;
}

}  // namespace engine
