/*
 * Copies poses between transforms and Bullet on either side of a step. PushMoved compares each
 * transform with the pose last synced and moves the simulated object only on a difference;
 * PullSimulated writes awake bodies back and records that pose for the next comparison. Kinematic
 * bodies go the other way: their transform or pending move leads, and the simulation follows.
 */
#include "engine/physics/TransformSync.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

void TransformSync::PushMoved() {
    // Bodies go before colliders, because a trigger attached to a body takes its pose from that
    // body.
    for (size_t i = 0; i < m_world.bodies.size(); ++i) {
        PushBody(*PhysicsWorld::Impl::BodyOf(m_world.bodies[i]));
    }
    // One layer change anywhere makes every collider compare its layer in this push.
    const bool layersChanged = GameObject::layerChanges() != m_layerChanges;
    m_layerChanges = GameObject::layerChanges();
    for (size_t i = 0; i < m_world.colliders.size(); ++i) {
        PushCollider(*m_world.colliders[i], layersChanged);
    }
}

void TransformSync::PushBody(PhysicsBody& body) {
    const Rigidbody& rigidbody = body.rigidbody;
    if (rigidbody.gameObject().layer() != body.body->getUserIndex()) {
        m_world.ApplySettings(body);
    }
    const Transform& transform = rigidbody.transform();
    // The two requests fall back separately, so MovePosition alone keeps the transform's rotation.
    const Vector3 position = body.movePosition.value_or(transform.position());
    const Quaternion rotation = body.moveRotation.value_or(transform.rotation());
    // Returns with the pending move still set: PullSimulated needs it after the step to update the
    // transform, and clears it then.
    if (rigidbody.isKinematic()) {
        // The simulation derives the kinematic body's velocity from this move.
        body.body->setWorldTransform(ToBullet(position, rotation) * body.principal);
        m_world.world->updateSingleAabb(body.body.get());
        return;
    }
    const bool moved = position != body.syncedPosition || rotation != body.syncedRotation;
    if (moved || body.movePosition || body.moveRotation) {
        Teleport(body, position, rotation);
    }
    body.movePosition.reset();
    body.moveRotation.reset();
}

void TransformSync::Teleport(PhysicsBody& body, const Vector3& position, const Quaternion& rotation) {
    btRigidBody& simulated = *body.body;
    // Bullet places a body by its centre of mass and principal axes, so the object's pose is
    // combined with that offset.
    const btTransform centerOfMass = ToBullet(position, rotation) * body.principal;
    simulated.setWorldTransform(centerOfMass);
    // Set along with the world transform, so Bullet does not interpolate from the pose before the
    // jump. The velocities stay as they were.
    simulated.setInterpolationWorldTransform(centerOfMass);
    simulated.activate(true);
    m_world.world->updateSingleAabb(&simulated);
    body.syncedPosition = position;
    body.syncedRotation = rotation;
}

// Most colliders never move and never change layer: for them only the
// proxy and the transform's count are read.
void TransformSync::PushCollider(ColliderProxy& proxy, bool layersChanged) {
    if (layersChanged && TakeOverLayer(proxy)) {
        return;
    }
    if (proxy.object == nullptr) {
        return;
    }
    btCollisionObject& object = *proxy.object;
    if (proxy.body != nullptr) {
        // Triggers ride on their body; the step refreshes their bounds.
        object.setWorldTransform(proxy.body->ObjectPose() * proxy.offsetInBody);
        return;
    }
    const Transform& transform = proxy.transform;
    if (transform.worldVersion() == proxy.syncedVersion) {
        return;
    }
    proxy.syncedVersion = transform.worldVersion();
    const Vector3 position = transform.position();
    const Quaternion rotation = transform.rotation();
    // The count can rise with the pose unchanged, as when an object is moved and moved back; the
    // simulated object is then left undisturbed.
    if (position != proxy.syncedPosition || rotation != proxy.syncedRotation) {
        object.setWorldTransform(ToBullet(position, rotation) * proxy.localOffset);
        object.activate(true);
        m_world.world->updateSingleAabb(&object);
        proxy.syncedPosition = position;
        proxy.syncedRotation = rotation;
    }
}

// True when the collider was rebuilt on its new layer.
bool TransformSync::TakeOverLayer(ColliderProxy& proxy) {
    const int layer = proxy.collider.gameObject().layer();
    if (proxy.object == nullptr) {
        proxy.layer = layer;  // a compound child: only casts read its own layer
        return false;
    }
    if (layer != proxy.layer) {
        m_world.RebuildCollider(proxy.collider);
        return true;
    }
    return false;
}

void TransformSync::PullSimulated() {
    for (Rigidbody* rigidbody : m_world.bodies) {
        PhysicsBody& body = *PhysicsWorld::Impl::BodyOf(rigidbody);
        Transform& transform = rigidbody->transform();
        if (rigidbody->isKinematic()) {
            // Without a requested move the transform already holds the pose, so nothing is
            // written.
            if (body.movePosition || body.moveRotation) {
                transform.SetPositionAndRotation(body.movePosition.value_or(transform.position()),
                                                 body.moveRotation.value_or(transform.rotation()));
                body.movePosition.reset();
                body.moveRotation.reset();
            }
            continue;
        }
        // A sleeping body has not moved, and skipping it leaves its transform unwritten.
        if (!body.body->isActive()) {
            continue;
        }
        const btTransform pose = body.ObjectPose();
        transform.SetPositionAndRotation(ToEngine(pose.getOrigin()), ToEngine(pose.getRotation()));
        // Read back from the transform rather than taken from the pose, since storing may round
        // it. PushBody compares exactly, and a rounding difference would look like a move by hand
        // and cause a teleport.
        body.syncedPosition = transform.position();
        body.syncedRotation = transform.rotation();
    }
}

}  // namespace engine
