#pragma once

#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Sequence.h"

namespace engine {

class Collider;
class GameObject;
class Transform;
struct Collision;

// Base of everything attached to a GameObject.
//
// Lifecycle contract (the engine calls these; overrides stay public so the
// engine can tell at AddComponent which of them a type implements):
//
//   Awake      once, when the component is first part of an active hierarchy:
//              inside AddComponent on an active object, else at the first
//              activation. Sibling components added before it exist; those
//              added later do not yet.
//   OnEnable   every time it becomes active-and-enabled (right after Awake the
//              first time).
//   Start      once, at the first Start phase of a frame in which it is
//              active-and-enabled, before its first FixedUpdate, Update or
//              LateUpdate. Every component created in the same frame has had
//              Awake by then, so Start may use siblings and other objects.
//   FixedUpdate every fixed 0.02 s physics step while active-and-enabled.
//   Update     every frame while active-and-enabled.
//   LateUpdate every frame after all Updates and frame sequences.
//   OnDisable  every time it stops being active-and-enabled, and before
//              OnDestroy.
//   OnDestroy  once, when it is really destroyed at the end of the frame, if
//              it ever had Awake.
//   OnTrigger* / OnCollisionEnter  after each physics step (see below).
//
// Destroy is deferred to the end of the frame; from the request on, the
// component receives no further callbacks but its closing OnDisable and
// OnDestroy. Children are destroyed with their
// parent. A component's sequences end when its object is deactivated or it is
// destroyed. An exception escaping any callback is logged with the object's
// name and the component's type, and the frame goes on.
class Component : public Object {
public:
    GameObject& gameObject() const { return *m_gameObject; }
    Transform& transform() const;
    const std::string& name() const;
    bool CompareTag(std::string_view tag) const;

    // Active in the hierarchy and enabled (components without an enabled
    // switch count as enabled).
    bool isActiveAndEnabled() const;

    // Runs the sequence's first step at once; later steps resume on the main
    // thread when their awaited condition holds. The handle stays valid (and
    // harmless to stop) after the sequence ended.
    SequenceHandle StartSequence(Sequence sequence);
    void StopSequence(SequenceHandle handle);
    void StopAllSequences();

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // Physics events, after the physics step, to every component of the
    // collider's object and of its body's object (enabled or not, as long as
    // the object is active). Stay comes every step while overlapping.
    virtual void OnTriggerEnter(Collider& other) { (void)other; }
    virtual void OnTriggerStay(Collider& other) { (void)other; }
    virtual void OnTriggerExit(Collider& other) { (void)other; }
    virtual void OnCollisionEnter(const Collision& collision) { (void)collision; }

    // An animation clip's event named `function` reached its time; every
    // component of the animated object is asked and handles the names it knows.
    virtual void OnAnimationEvent(std::string_view function) { (void)function; }

    // Callback kinds, as bits, for the engine's per-phase walk lists.
    enum Callback : uint32_t { kFixedUpdate = 1u << 0, kUpdate = 1u << 1, kLateUpdate = 1u << 2 };

    template <class T>
    static constexpr uint32_t CallbacksOf();

protected:
    Component() = default;

    // Behaviour's enabled switch; plain components are always enabled.
    bool m_isEnabled = true;

private:
    friend class GameObject;
    friend class ObjectRegistry;
    friend class SequenceScheduler;
    friend class Behaviour;

    // Calls Awake, OnEnable or OnDisable as the component's state now asks.
    void RefreshActivation();

    GameObject* m_gameObject = nullptr;
    uint32_t m_callbacks = 0;
    bool m_awoken = false;
    bool m_enabledNotified = false;  // OnEnable sent and OnDisable not yet
    bool m_started = false;
    bool m_startQueued = false;
    bool m_dead = false;  // destroyed; waiting to be freed after the walk lists drop it
    struct SequenceTask* m_sequences = nullptr;  // intrusive list of running sequences
};

template <class T>
constexpr uint32_t Component::CallbacksOf() {
    static_assert(std::is_base_of_v<Component, T>);
    uint32_t callbacks = 0;
    if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) {
        callbacks |= kFixedUpdate;
    }
    if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) {
        callbacks |= kUpdate;
    }
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) {
        callbacks |= kLateUpdate;
    }
    return callbacks;
}

}  // namespace engine
