#pragma once

#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Component;
class GameObject;
class Scene;
class SequenceScheduler;
class Transform;

// Owns every game object and drives the per-frame callbacks of their
// components. Walk lists are walked by index, so components added during a
// walk are safe; destroyed ones are only marked until the end of the frame,
// when they are notified, dropped from the lists and freed.
class ObjectRegistry {
public:
    explicit ObjectRegistry(SequenceScheduler& sequences);
    ObjectRegistry(const ObjectRegistry&) = delete;
    ObjectRegistry& operator=(const ObjectRegistry&) = delete;
    ~ObjectRegistry();

    GameObject& Create(std::string name, Transform* parent, Scene& rootScene);
    void Track(Component& component);
    void QueueStart(Component& component);

    void RequestDestroy(GameObject& object);
    void RequestDestroy(Component& component);
    // Destroys at once: OnDisable and OnDestroy down the hierarchy, Refs go
    // empty. Memory is freed by the next FlushDestroyed.
    void DestroyNow(GameObject& object);

    void RunStarts();
    void RunFixedUpdate();
    void RunUpdate();
    void RunLateUpdate();
    // Carries out the destroys asked for this frame (and those they cause)
    // and frees what was destroyed.
    void FlushDestroyed();

    size_t objectCount() const { return m_objects.size(); }

    // Calls one lifecycle callback; an exception escaping it is logged with
    // the object's name and the component's type, and the caller goes on.
    static void Invoke(Component& component, void (Component::*callback)(), std::string_view callbackName);
    // The same guard around any call into a component (callbacks with
    // arguments, such as physics events). Allocates nothing.
    template <class Call>
    static void InvokeGuarded(Component& component, std::string_view callbackName, Call&& call) {
        try {
            call();
        } catch (...) {
            ReportException(component, callbackName, std::current_exception());
        }
    }
    static void ReportException(Component& component, std::string_view callbackName,
                                std::exception_ptr error);

private:
    struct DestroyRequest {
        GameObject* object;
        Component* component;
    };

    void Walk(std::vector<Component*>& list, void (Component::*callback)(), std::string_view callbackName);
    void MarkDestroyRequested(GameObject& object);
    void DestroyComponentNow(Component& component);
    void NotifyDestroyed(GameObject& object);
    void MarkDead(GameObject& object);
    void StopAndNotify(Component& component);
    void FreeDead();

    SequenceScheduler& m_sequences;
    std::vector<std::unique_ptr<GameObject>> m_objects;
    std::vector<Component*> m_fixedUpdate;
    std::vector<Component*> m_update;
    std::vector<Component*> m_lateUpdate;
    std::vector<Component*> m_pendingStart;
    std::vector<Component*> m_startWalk;
    std::vector<DestroyRequest> m_destroyRequests;
    std::vector<DestroyRequest> m_destroyWalk;
    std::vector<std::unique_ptr<GameObject>> m_deadObjects;
    std::vector<std::unique_ptr<Component>> m_deadComponents;
    bool m_hasDead = false;
};

}  // namespace engine
