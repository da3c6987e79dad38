#pragma once

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/physics/ColliderProxy.h"

namespace engine {

class Collider;
class GameObject;

// Trigger and collision events per collider pair. After each step one pass
// over the contact manifolds finds the touching pairs; they are sorted by
// collider id and compared with the previous step's. The vectors are kept
// between steps, so a steady scene allocates nothing here.
class ContactEvents {
public:
    using Registry = std::vector<std::unique_ptr<ColliderProxy>>;

    // `colliders` is the world's list of enabled colliders, sorted by id.
    // Room for a busy level's pairs up front, so a race does not grow the
    // lists (and allocate) in the middle of a physics step.
    static constexpr size_t kExpectedPairs = 256;

    explicit ContactEvents(const Registry& colliders) : m_colliders(colliders) {
        m_previous.reserve(kExpectedPairs);
        m_current.reserve(kExpectedPairs);
        m_events.reserve(kExpectedPairs);
    }

    void Update(btDispatcher& dispatcher);

    // The collider is leaving the world (already out of `colliders`): the
    // other side of each of its trigger overlaps gets OnTriggerExit when
    // `notify` is set, and its pairs are dropped.
    void Forget(ColliderProxy& leaving, bool notify);

    // An enabled collider by id, or nullptr once it left.
    ColliderProxy* Find(uint32_t id) const;

private:
    struct Pair {
        uint32_t idA = 0;  // idA < idB
        uint32_t idB = 0;
        bool trigger = false;
        float distance = 0.0f;
        btVector3 point{0, 0, 0};
        btVector3 normalOnB{0, 0, 0};         // from B towards A
        btVector3 relativeVelocity{0, 0, 0};  // A's minus B's, before the step

        bool SameKey(const Pair& other) const { return idA == other.idA && idB == other.idB; }
        bool operator<(const Pair& other) const {
            return idA != other.idA ? idA < other.idA
                                    : (idB != other.idB ? idB < other.idB : distance < other.distance);
        }
    };
    enum class Kind { TriggerEnter, TriggerStay, TriggerExit, CollisionEnter };
    struct Event {
        Kind kind;
        Pair pair;
    };

    void Collect(btDispatcher& dispatcher);
    void Compare();
    void Deliver();
    void DeliverTo(Kind kind, ColliderProxy& self, Collider& other, const Pair& pair, bool selfIsA);

    const Registry& m_colliders;
    std::vector<Pair> m_previous;
    std::vector<Pair> m_current;
    std::vector<Event> m_events;
};

}  // namespace engine
