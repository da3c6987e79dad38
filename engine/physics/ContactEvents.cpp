/*
 * Turns a step's contact manifolds into enter, stay and exit callbacks on components. Collect
 * fills m_current, Compare merges it with m_previous into m_events and swaps the two lists, and
 * Deliver calls both sides of each event. Pairs hold collider ids instead of pointers, so a
 * collider that left in the meantime is just not found. Forget has to be called when a collider
 * leaves, because Deliver skips pairs with a missing side and the remaining collider would get no
 * exit.
 */
#include "engine/physics/ContactEvents.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/ObjectRegistry.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {

// Resting contacts read slightly positive distances in some steps; without
// this slop the pair would flicker between exit and enter.
constexpr float kTouchSlop = 1e-3f;

// Returns null for objects without an owner tag and for child indices outside the body's list;
// Collect skips such contacts. The index only matters for a body's compound, as other objects name
// their collider directly.
ColliderProxy* ProxyOf(const btCollisionObject& object, int childIndex) {
    const auto* owner = static_cast<const ObjectOwner*>(object.getUserPointer());
    if (owner == nullptr) {
        return nullptr;
    }
    if (owner->collider != nullptr) {
        return owner->collider;
    }
    const auto& children = owner->body->children;
    return childIndex >= 0 && childIndex < static_cast<int>(children.size()) ? children[childIndex] : nullptr;
}

btVector3 VelocityAt(const ColliderProxy& proxy, const btVector3& point) {
    // Static colliders have no body and count as standing still.
    return proxy.body != nullptr ? proxy.body->TickVelocityAt(point) : btVector3(0, 0, 0);
}

const btManifoldPoint* ClosestTouch(const btPersistentManifold& manifold) {
    const btManifoldPoint* best = nullptr;
    for (int i = 0; i < manifold.getNumContacts(); ++i) {
        const btManifoldPoint& point = manifold.getContactPoint(i);
        // Penetration reads as a negative distance, so the smallest value is the deepest contact.
        if (point.getDistance() < kTouchSlop &&
            (best == nullptr || point.getDistance() < best->getDistance())) {
            best = &point;
        }
    }
    return best;
}

// Every component of an active, living object, enabled or not.
template <class Call>
void NotifyObject(GameObject& object, std::string_view callbackName, Call&& call) {
    // The count and the object's state are read again in every round, because the previous
    // callback may have changed the components, deactivated the object or requested its
    // destruction.
    for (size_t i = 0; i < object.componentCount(); ++i) {
        if (!object.activeInHierarchy() || object.IsDestroyRequested()) {
            return;
        }
        Component& component = object.GetComponentAt(i);
        if (!component.IsDestroyRequested()) {
            ObjectRegistry::InvokeGuarded(component, callbackName, [&] { call(component); });
        }
    }
}

}  // namespace

void ContactEvents::Update(btDispatcher& dispatcher) {
    Collect(dispatcher);
    Compare();
    Deliver();
}

void ContactEvents::Collect(btDispatcher& dispatcher) {
    m_current.clear();
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
        const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(i);
        const btManifoldPoint* touch = ClosestTouch(manifold);
        if (touch == nullptr) {
            continue;
        }
        ColliderProxy* a = ProxyOf(*manifold.getBody0(), touch->m_index0);
        ColliderProxy* b = ProxyOf(*manifold.getBody1(), touch->m_index1);
        if (a == nullptr || b == nullptr || a == b) {
            continue;
        }
        Pair pair;
        pair.idA = a->id;
        pair.idB = b->id;
        pair.trigger = a->trigger || b->trigger;
        pair.distance = touch->getDistance();
        pair.point = (touch->getPositionWorldOnA() + touch->getPositionWorldOnB()) * 0.5f;
        pair.normalOnB = touch->m_normalWorldOnB;
        pair.relativeVelocity =
            VelocityAt(*a, touch->getPositionWorldOnA()) - VelocityAt(*b, touch->getPositionWorldOnB());
        // Swapping the ids also flips the direction of the normal and the velocity, so both must
        // be negated to stay "B towards A" and "A minus B". Ids 7 and 3 are stored as 3 and 7; the
        // midpoint is the same either way.
        if (pair.idA > pair.idB) {
            std::swap(pair.idA, pair.idB);
            pair.normalOnB = -pair.normalOnB;
            pair.relativeVelocity = -pair.relativeVelocity;
        }
        m_current.push_back(pair);
    }
    // Two colliders can show up in several manifolds. Distance is the last sort key, so unique,
    // which keeps the first of equal keys, keeps the closest contact: of -0.02 and 0.0 for the
    // same ids, -0.02 stays.
    std::sort(m_current.begin(), m_current.end());
    m_current.erase(std::unique(m_current.begin(), m_current.end(),
                                [](const Pair& x, const Pair& y) { return x.SameKey(y); }),
                    m_current.end());
}

void ContactEvents::Compare() {
    m_events.clear();
    auto before = m_previous.begin();
    auto now = m_current.begin();
    auto keyLess = [](const Pair& x, const Pair& y) {
        return x.idA != y.idA ? x.idA < y.idA : x.idB < y.idB;
    };
    // Walks both sorted lists in step. With trigger pairs (1,2), (1,5) before and (1,5), (2,3)
    // now, it emits an exit for (1,2), a stay for (1,5) and an enter for (2,3). Solid pairs
    // produce only the enter.
    while (before != m_previous.end() || now != m_current.end()) {
        if (now == m_current.end() || (before != m_previous.end() && keyLess(*before, *now))) {
            if (before->trigger) {
                m_events.push_back({Kind::TriggerExit, *before});
            }
            ++before;
        } else if (before == m_previous.end() || keyLess(*now, *before)) {
            m_events.push_back({now->trigger ? Kind::TriggerEnter : Kind::CollisionEnter, *now});
            ++now;
        } else {
            if (now->trigger) {
                m_events.push_back({Kind::TriggerStay, *now});
            }
            ++before;
            ++now;
        }
    }
    // Happens before Deliver, so a Forget called from within a callback edits the list the next
    // step compares against. Swapping also keeps both buffers' capacity.
    m_previous.swap(m_current);
}

// Callbacks may enable, disable or destroy colliders, so both sides are
// looked up again by id before each delivery.
void ContactEvents::Deliver() {
    // Nothing may change m_events during this loop; Forget only touches m_previous.
    for (const Event& event : m_events) {
        ColliderProxy* a = Find(event.pair.idA);
        ColliderProxy* b = Find(event.pair.idB);
        if (a == nullptr || b == nullptr) {
            continue;
        }
        Collider& colliderB = b->collider;
        DeliverTo(event.kind, *a, colliderB, event.pair, true);
        // The first side's callbacks may have removed either collider, which would leave the old
        // pointers dangling.
        a = Find(event.pair.idA);
        b = Find(event.pair.idB);
        if (a != nullptr && b != nullptr) {
            DeliverTo(event.kind, *b, a->collider, event.pair, false);
        }
    }
}

void ContactEvents::DeliverTo(Kind kind, ColliderProxy& self, Collider& other, const Pair& pair,
                              bool selfIsA) {
    GameObject& own = self.collider.gameObject();
    GameObject* bodyObject = self.body != nullptr ? &self.body->rigidbody.gameObject() : nullptr;
    Collision collision;
    if (kind == Kind::CollisionEnter) {
        const ColliderProxy* otherProxy = Find(selfIsA ? pair.idB : pair.idA);
        collision.collider = &other;
        collision.rigidbody =
            otherProxy != nullptr && otherProxy->body != nullptr ? &otherProxy->body->rigidbody : nullptr;
        collision.gameObject = &other.gameObject();
        // Each side sees the pair from its own view: if A moves at 5 along x and B rests, A gets 5
        // and B gets -5. The normal flips likewise, so that it points towards the receiver.
        collision.relativeVelocity = ToEngine(selfIsA ? pair.relativeVelocity : -pair.relativeVelocity);
        collision.contact = {ToEngine(pair.point), ToEngine(selfIsA ? pair.normalOnB : -pair.normalOnB)};
    }
    auto notify = [&](GameObject& object) {
        switch (kind) {
            case Kind::TriggerEnter:
                NotifyObject(object, "OnTriggerEnter", [&](Component& c) { c.OnTriggerEnter(other); });
                break;
            case Kind::TriggerStay:
                NotifyObject(object, "OnTriggerStay", [&](Component& c) { c.OnTriggerStay(other); });
                break;
            case Kind::TriggerExit:
                NotifyObject(object, "OnTriggerExit", [&](Component& c) { c.OnTriggerExit(other); });
                break;
            case Kind::CollisionEnter:
                NotifyObject(object, "OnCollisionEnter",
                             [&](Component& c) { c.OnCollisionEnter(collision); });
                break;
        }
    };
    notify(own);
    // A collider on a child object also reports to its body's object. When both are the same
    // object, the check prevents a second call.
    if (bodyObject != nullptr && bodyObject != &own) {
        notify(*bodyObject);
    }
}

void ContactEvents::Forget(ColliderProxy& leaving, bool notify) {
    // Ended pairs are copied out first, since the callbacks below may call Forget again and change
    // m_previous. The pairs are dropped even when nobody is notified.
    std::vector<Pair> ended;
    std::erase_if(m_previous, [&](const Pair& pair) {
        const bool involved = pair.idA == leaving.id || pair.idB == leaving.id;
        if (involved && pair.trigger) {
            ended.push_back(pair);
        }
        return involved;
    });
    if (!notify) {
        return;
    }
    for (const Pair& pair : ended) {
        if (ColliderProxy* other = Find(pair.idA == leaving.id ? pair.idB : pair.idA)) {
            // The remaining collider is side A exactly when the leaving one is not idA.
            DeliverTo(Kind::TriggerExit, *other, leaving.collider, pair, pair.idA != leaving.id);
        }
    }
}

ColliderProxy* ContactEvents::Find(uint32_t id) const {
    // The binary search relies on the registry being sorted by id. It stops at the first id not
    // below the key, so equality must still be checked.
    auto found = std::lower_bound(
        m_colliders.begin(), m_colliders.end(), id,
        [](const std::unique_ptr<ColliderProxy>& proxy, uint32_t key) { return proxy->id < key; });
    return found != m_colliders.end() && (*found)->id == id ? found->get() : nullptr;
}

}  // namespace engine
