#pragma once

#include <btBulletDynamicsCommon.h>

#include <array>
#include <cstdint>

#include "engine/physics/ColliderProxy.h"

namespace engine {

// Decides which pairs of simulation objects are looked at by the narrow
// phase. It replaces the simulation's own group and mask test: the layer
// matrix decides, solid pairs need something dynamic, and a body never
// touches its own triggers. Cloth collides with nothing.
class LayerFilter final : public btOverlapFilterCallback {
public:
    LayerFilter() { m_collides.fill(0xffffffffu); }

    bool Collides(int layerA, int layerB) const { return (m_collides[layerA] >> layerB) & 1u; }
    void SetCollides(int layerA, int layerB, bool collides) {
        SetBit(layerA, layerB, collides);
        SetBit(layerB, layerA, collides);
    }

    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override {
        const auto* a = static_cast<const btCollisionObject*>(proxy0->m_clientObject);
        const auto* b = static_cast<const btCollisionObject*>(proxy1->m_clientObject);
        if (IsCloth(*a) || IsCloth(*b) || (IsFixed(*a) && IsFixed(*b)) || SameBody(*a, *b)) {
            return false;
        }
        const bool trigger = !a->hasContactResponse() || !b->hasContactResponse();
        if (!trigger && a->isStaticOrKinematicObject() && b->isStaticOrKinematicObject()) {
            return false;
        }
        return Collides(a->getUserIndex(), b->getUserIndex());
    }

private:
    void SetBit(int row, int column, bool on) {
        const uint32_t bit = 1u << column;
        m_collides[row] = on ? (m_collides[row] | bit) : (m_collides[row] & ~bit);
    }
    static bool IsCloth(const btCollisionObject& object) {
        return object.getInternalType() == btCollisionObject::CO_SOFT_BODY;
    }
    // Massless objects carry the static flag too; only non-kinematic ones never move.
    static bool IsFixed(const btCollisionObject& object) {
        return object.isStaticObject() && !object.isKinematicObject();
    }
    static bool SameBody(const btCollisionObject& a, const btCollisionObject& b) {
        const auto* ownerA = static_cast<const ObjectOwner*>(a.getUserPointer());
        const auto* ownerB = static_cast<const ObjectOwner*>(b.getUserPointer());
        return ownerA->body != nullptr && ownerA->body == ownerB->body;
    }

    std::array<uint32_t, 32> m_collides{};
};

}  // namespace engine
