#pragma once

#include <functional>
#include <vector>

#include "engine/core/LifeFlag.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

class Component;
class GameObject;
class Prefab;
class Transform;
template <class T>
class Ref;

// Base of game objects and components. Holds the life flag that Refs watch,
// and the engine's object-level operations (destroy, instantiate, find),
// reachable unqualified from inside any component.
class Object {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    // True from the moment Destroy was asked for; the object stays readable
    // until the end of the frame but receives no further callbacks.
    bool IsDestroyRequested() const { return m_destroyRequested; }

    // Removes the object (with its children and components) or the component
    // at the end of the current frame. Asking twice is harmless.
    static void Destroy(GameObject& object);
    static void Destroy(Component& component);

    // Moves the object's root out of the active scene into the surviving set,
    // so scene loads no longer destroy it.
    static void DontDestroyOnLoad(GameObject& object);

    // Builds a new active copy of the prefab under `parent` (or as a root of
    // the active scene) at a world position and rotation.
    static GameObject& Instantiate(const Prefab& prefab);
    static GameObject& Instantiate(const Prefab& prefab, const Vector3& position, const Quaternion& rotation,
                                   Transform* parent = nullptr);
    // Builds a copy of the prefab that made `original` (a catalogue specimen,
    // for example). Logs an error and builds an empty object named after the
    // original when it was not made from a prefab.
    static GameObject& Instantiate(const GameObject& original, const Vector3& position,
                                   const Quaternion& rotation, Transform* parent = nullptr);

    // First component of type T on an active object of any loaded scene, in
    // hierarchy order; nullptr if none. Walks every object: call it once, at
    // start-up of a component, not per frame.
    template <class T>
    static T* FindObjectOfType(bool includeInactive = false);
    template <class T>
    static std::vector<T*> FindObjectsOfType(bool includeInactive = false);

protected:
    Object();

    // Calls visit(root) for every root object of the active scene, then of the
    // surviving set, until it returns false.
    static void VisitLoadedRoots(const std::function<bool(GameObject&)>& visit);

    // Called by the engine when the object is really destroyed; Refs read
    // empty from then on.
    void MarkDead();

private:
    template <class T>
    friend class Ref;
    friend class ObjectRegistry;

    LifeFlag* m_life;
    bool m_destroyRequested = false;
};

}  // namespace engine
