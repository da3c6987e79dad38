/*
 * Answers ray casts and changes layer and gravity settings on the current PhysicsWorld, which the
 * entry points look up through Running on each call. A cast turns its arguments into a Ray and
 * hands Bullet a LayerRay callback that filters by layer and trigger; ClosestHit shortens the ray
 * as it goes, EveryHit records all that is reported. MakeHit then converts the findings back to
 * engine types. A layer change has to reach both the layer matrix and the pairs Bullet already
 * holds.
 */
#include "engine/physics/Physics.h"

#include <algorithm>
#include <string>

#include "engine/core/LayerMask.h"
#include "engine/core/Log.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {

constexpr Vector3 kDefaultGravity{0.0f, -9.81f, 0.0f};

PhysicsWorld::Impl* Running() {
    PhysicsWorld* current = PhysicsWorld::Current();
    return current != nullptr ? &current->impl() : nullptr;
}

// Bit n of the mask stands for layer n: mask 5 (binary 101) admits layers 0 and 2. The layer must
// be 0 to 31, since a wider shift of a 32-bit value is undefined.
bool InMask(uint32_t mask, int layer) {
    return (mask >> layer) & 1u;
}

struct Ray {
    btVector3 from;
    btVector3 to;
    float length = 0.0f;
};

bool MakeRay(const Vector3& origin, const Vector3& direction, float maxDistance, Ray& ray) {
    const Vector3 unit = direction.Normalized();
    // Written as !(maxDistance > 0) so that NaN is refused along with zero and negative distances.
    // On refusal `ray` is left untouched.
    if (!IsFinite(origin) || !IsFinite(direction) || unit == Vector3::zero || !(maxDistance > 0.0f)) {
        return false;
    }
    // Infinity passes the test above and is cut to kMaxRayDistance here, before the multiplication
    // below could meet it.
    ray.length = std::min(maxDistance, Physics::kMaxRayDistance);
    ray.from = ToBullet(origin);
    ray.to = ToBullet(origin + unit * ray.length);
    return true;
}

// The collider a hit belongs to: the object's own, or the compound child's.
ColliderProxy* HitCollider(const btCollisionWorld::LocalRayResult& result) {
    const auto* owner = static_cast<const ObjectOwner*>(result.m_collisionObject->getUserPointer());
    // PhysicsBody fills in only `body` on its tag, so a null collider here means a compound was
    // hit.
    if (owner->collider != nullptr) {
        return owner->collider;
    }
    // For a compound, Bullet reports the child's index in the triangle field. `children` is kept
    // in the same order; an index outside it gives null, which addSingleResult ignores.
    const int child = result.m_localShapeInfo != nullptr ? result.m_localShapeInfo->m_triangleIndex : -1;
    const auto& children = owner->body->children;
    return child >= 0 && child < static_cast<int>(children.size()) ? children[child] : nullptr;
}

// Casts test only the layer mask: the default test would also want the
// ray's group in each object's own mask, and so miss objects on most layers.
class LayerRay : public btCollisionWorld::RayResultCallback {
public:
    LayerRay(uint32_t mask, bool hitTriggers) : m_mask(mask), m_hitTriggers(hitTriggers) {}

    // Runs before the shape is tested, so it judges the object as a whole: the user index holds
    // the layer of the body or lone collider, and triggers are the objects without contact
    // response.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto& object = *static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return object.getInternalType() != btCollisionObject::CO_SOFT_BODY &&
               InMask(m_mask, object.getUserIndex()) && (m_hitTriggers || object.hasContactResponse());
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        ColliderProxy* collider = HitCollider(result);
        // A compound's child may sit on another layer than its body, so the hit collider's own
        // layer is tested too. Returning the current fraction leaves the ray's reach as it was.
        if (collider == nullptr || !InMask(m_mask, collider->layer)) {
            return m_closestHitFraction;
        }
        const btVector3 normal =
            normalInWorldSpace
                ? result.m_hitNormalLocal
                : result.m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        return Found(*collider, result.m_hitFraction, normal.normalized());
    }

protected:
    // Returns the fraction beyond which hits no longer matter.
    virtual btScalar Found(ColliderProxy& collider, btScalar fraction, const btVector3& normal) = 0;

private:
    uint32_t m_mask;
    bool m_hitTriggers;
};

class ClosestHit final : public LayerRay {
public:
    using LayerRay::LayerRay;
    ColliderProxy* collider = nullptr;
    btVector3 normal{0, 0, 0};

private:
    btScalar Found(ColliderProxy& hit, btScalar fraction, const btVector3& hitNormal) override {
        collider = &hit;
        normal = hitNormal;
        // Bullet skips what lies beyond this fraction, so later reports can only be as near or
        // nearer and the last one stored is the closest.
        m_closestHitFraction = fraction;
        m_collisionObject = nullptr;
        return fraction;
    }
};

struct FoundHit {
    btScalar fraction;
    ColliderProxy* collider;
    btVector3 normal;
};

class EveryHit final : public LayerRay {
public:
    using LayerRay::LayerRay;
    std::vector<FoundHit> hits;

private:
    btScalar Found(ColliderProxy& hit, btScalar fraction, const btVector3& hitNormal) override {
        hits.push_back({fraction, &hit, hitNormal});
        // The fraction stays at its starting value of 1, so the full length is searched. Hits
        // arrive in no set order, possibly several for one collider.
        return m_closestHitFraction;
    }
};

// The fraction runs from 0 to 1 along the ray: on a 40-unit ray, 0.25 gives distance 10. The
// result points at the live components, and `rigidbody` is null for a static collider.
RaycastHit MakeHit(const Ray& ray, const FoundHit& found) {
    RaycastHit hit;
    hit.point = ToEngine(ray.from.lerp(ray.to, found.fraction));
    hit.normal = ToEngine(found.normal);
    hit.distance = found.fraction * ray.length;
    hit.collider = &found.collider->collider;
    hit.rigidbody = found.collider->body != nullptr ? &found.collider->body->rigidbody : nullptr;
    return hit;
}

bool IsLayer(int layer) {
    if (layer >= 0 && layer < LayerMask::kLayerCount) {
        return true;
    }
    Log::Error("Layer " + std::to_string(layer) + " is outside 0 to 31; layer collisions are unchanged");
    return false;
}

// Drops existing pairs that the layer matrix no longer allows.
class RefilterPairs final : public btOverlapCallback {
public:
    explicit RefilterPairs(const LayerFilter& filter) : m_filter(filter) {}
    bool processOverlap(btBroadphasePair& pair) override {
        // Returning true makes Bullet delete the pair.
        return !m_filter.needBroadphaseCollision(pair.m_pProxy0, pair.m_pProxy1);
    }

private:
    const LayerFilter& m_filter;
};

}  // namespace

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      uint32_t layerMask, bool hitTriggers) {
    PhysicsWorld::Impl* world = Running();
    Ray ray;
    if (world == nullptr || !MakeRay(origin, direction, maxDistance, ray)) {
        return false;
    }
    ClosestHit closest(layerMask, hitTriggers);
    world->world->rayTest(ray.from, ray.to, closest);
    if (closest.collider == nullptr) {
        return false;
    }
    hit = MakeHit(ray, {closest.m_closestHitFraction, closest.collider, closest.normal});
    return true;
}

std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction,
                                            float maxDistance, uint32_t layerMask, bool hitTriggers) {
    std::vector<RaycastHit> hits;
    PhysicsWorld::Impl* world = Running();
    Ray ray;
    if (world == nullptr || !MakeRay(origin, direction, maxDistance, ray)) {
        return hits;
    }
    EveryHit every(layerMask, hitTriggers);
    world->world->rayTest(ray.from, ray.to, every);
    // Equal fractions are ordered by collider id, so ties come out in a fixed order.
    std::sort(every.hits.begin(), every.hits.end(), [](const FoundHit& a, const FoundHit& b) {
        return a.fraction != b.fraction ? a.fraction < b.fraction : a.collider->id < b.collider->id;
    });
    for (const FoundHit& found : every.hits) {
        // The hits are sorted, so the first one kept for a collider is its nearest: A at 0.2, B at
        // 0.3 and A at 0.6 leave A at 0.2 and B at 0.3.
        const bool seen = std::any_of(hits.begin(), hits.end(), [&](const RaycastHit& earlier) {
            return earlier.collider == &found.collider->collider;
        });
        if (!seen) {
            hits.push_back(MakeHit(ray, found));
        }
    }
    return hits;
}

Vector3 Physics::gravity() {
    PhysicsWorld::Impl* world = Running();
    return world != nullptr ? world->gravity : kDefaultGravity;
}

void Physics::SetGravity(const Vector3& gravity) {
    if (!IsFinite(gravity)) {
        Log::Error("Refused a non-finite gravity; it stays as it was");
        return;
    }
    if (PhysicsWorld::Impl* world = Running()) {
        world->SetGravity(gravity);
    }
}

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    PhysicsWorld::Impl* world = Running();
    if (world == nullptr || !IsLayer(layerA) || !IsLayer(layerB)) {
        return;
    }
    world->layers.SetCollides(layerA, layerB, !ignore);
    // The filter is consulted when a pair forms. Without this pass, objects that already overlap
    // would go on colliding after their layers were set to ignore each other.
    RefilterPairs refilter(world->layers);
    world->world->getPairCache()->processAllOverlappingPairs(&refilter, world->dispatcher.get());
}

bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) {
    PhysicsWorld::Impl* world = Running();
    if (world == nullptr || layerA < 0 || layerB < 0 || layerA >= LayerMask::kLayerCount ||
        layerB >= LayerMask::kLayerCount) {
        return false;
    }
    return !world->layers.Collides(layerA, layerB);
}

}  // namespace engine
