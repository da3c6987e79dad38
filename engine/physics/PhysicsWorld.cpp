/*
 * Owns the Bullet simulation and keeps it in line with the Rigidbody and Collider components.
 * Solid colliders under a Rigidbody become children of that body's compound shape, while triggers
 * and colliders without a body get collision objects of their own. Changes to a body take it out
 * of the world, alter it and add it back, since Bullet reads mass, flags and shape when a body is
 * added. A step pushes transforms in, simulates, pulls poses out and then handles events. Bullet
 * holds raw pointers throughout, so objects leave the world before they are freed.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ModuleSlot.h"
#include "engine/core/Time.h"
#include "engine/core/TypeName.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ColliderShapes.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {

PhysicsWorld* s_current = nullptr;

// Below these speeds (m/s, rad/s) for two seconds a body falls asleep; the
// simulation's defaults would put slow drifting boats to sleep.
constexpr btScalar kSleepLinearSpeed = 0.1f;
constexpr btScalar kSleepAngularSpeed = 0.1f;
// A body without solid colliders gets the inertia of a 1 m sphere.
const btVector3 kFallbackInertiaPerKilogram(0.1f, 0.1f, 0.1f);

// A null material means the values of a default-constructed PhysicMaterial. Bullet combines these
// per-object values itself when two objects touch.
void ApplyMaterial(btCollisionObject& object, const PhysicMaterial* material) {
    const PhysicMaterial fallback;
    const PhysicMaterial& used = material != nullptr ? *material : fallback;
    object.setFriction(used.dynamicFriction);
    object.setRestitution(used.bounciness);
}

}  // namespace

PhysicsWorld& PhysicsWorld::Install(Engine& engine) {
    return engine.InstallModule<PhysicsWorld>(&EngineModules::physics);
}

PhysicsWorld* PhysicsWorld::Current() {
    return s_current;
}

// The Impl is built before s_current is set, so Current() does not expose a world that is still
// under construction.
PhysicsWorld::PhysicsWorld() : m_impl(std::make_unique<Impl>()) {
    s_current = this;
}

PhysicsWorld::~PhysicsWorld() {
    // If a newer world has already taken over, destroying this one must not clear it.
    if (s_current == this) {
        s_current = nullptr;
    }
}

void PhysicsWorld::FixedStep(float step) {
    m_impl->Step(step);
}

// The world is given raw pointers to the four parts built before it. The soft body configuration
// is what lets cloths collide in the same world as rigid bodies.
PhysicsWorld::Impl::Impl()
    : configuration(std::make_unique<btSoftBodyRigidBodyCollisionConfiguration>()),
      dispatcher(std::make_unique<btCollisionDispatcher>(configuration.get())),
      broadphase(std::make_unique<btDbvtBroadphase>()),
      solver(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world(std::make_unique<SimulationWorld>(dispatcher.get(), broadphase.get(), solver.get(),
                                              configuration.get())) {
    // Bullet asks this filter about each new pair, so the layer matrix decides what may collide.
    // `layers` is held by pointer.
    world->getPairCache()->setOverlapFilterCallback(&layers);
    // `this` becomes the world's user info, which PreTick reads back; `true` asks for the call
    // before each tick rather than after it.
    world->setInternalTickCallback(&Impl::PreTick, this, true);
    // Poses written by hand refresh their bounds themselves; sleeping and
    // static objects are then not re-bounded every step.
    world->setForceUpdateAllAabbs(false);
    SetGravity(gravity);
}

// Components outlive the world only when it is torn down early; they are
// left out of any simulation from then on.
PhysicsWorld::Impl::~Impl() {
    // Cloths and joints go first, while the bodies and colliders they may refer to still exist.
    cloths.Clear(*world);
    joints.Clear(*world);
    for (auto& proxy : colliders) {
        RemoveOwnObject(*proxy);
        // With the pointer cleared, a later RemoveCollider or RebuildCollider for this component
        // returns at once. Resetting m_body below does the same for RemoveBody.
        proxy->collider.m_proxy = nullptr;
    }
    for (Rigidbody* rigidbody : bodies) {
        if (rigidbody->m_body->inWorld) {
            world->removeRigidBody(rigidbody->m_body->body.get());
        }
        rigidbody->m_body.reset();
    }
}

// Returns null after reporting the component when no world is installed, so callers have to check
// the result.
PhysicsWorld::Impl* PhysicsWorld::Impl::For(const Component& component) {
    if (PhysicsWorld* current = Current()) {
        return current->m_impl.get();
    }
    ModuleSlot::ReportMissing("physics", component, "is not simulated");
    return nullptr;
}

btScalar PhysicsWorld::Impl::DampingFor(float drag) {
    // The simulation damps by v *= (1 - d)^dt; the game's drag divides by
    // 1 + drag * dt each step.
    const float step = Time::kFixedDeltaTime;
    // Solves (1 - d)^dt = 1 / (1 + drag * dt) for d. With a step of 0.02 and drag 1, d is 1 -
    // 1.02^-50, about 0.63, and 0.37^0.02 gives back about 0.98, which is 1 / 1.02. Drag 0 gives
    // 0.
    return std::clamp(1.0f - std::pow(1.0f + drag * step, -1.0f / step), 0.0f, 1.0f);
}

PhysicsBody* PhysicsWorld::Impl::BodyOf(const Rigidbody* rigidbody) {
    return rigidbody != nullptr ? rigidbody->m_body.get() : nullptr;
}

// ---- bodies ----

void PhysicsWorld::Impl::AddBody(Rigidbody& rigidbody) {
    auto owned = std::make_unique<PhysicsBody>(rigidbody);
    PhysicsBody& body = *owned;
    // Construction gets an empty compound and the fallback inertia; Rebuild at the end replaces
    // both and puts the body into the world.
    body.compound = std::make_unique<btCompoundShape>();
    const btRigidBody::btRigidBodyConstructionInfo info(rigidbody.mass(), nullptr, body.compound.get(),
                                                        kFallbackInertiaPerKilogram * rigidbody.mass());
    body.body = std::make_unique<btRigidBody>(info);
    // The tag lives inside the heap-allocated PhysicsBody, so its address stays valid when `owned`
    // is moved into the component.
    body.body->setUserPointer(&body.tag);
    body.body->setSleepingThresholds(kSleepLinearSpeed, kSleepAngularSpeed);
    rigidbody.m_body = std::move(owned);
    // Listed only after m_body is set: SnapshotVelocities dereferences it for each listed
    // Rigidbody without a check.
    bodies.push_back(&rigidbody);
    AdoptColliders(body);
    Rebuild(body);
}

// Colliders that were static (or another body's) until this body arrived.
void PhysicsWorld::Impl::AdoptColliders(PhysicsBody& body) {
    for (Collider* collider : body.rigidbody.gameObject().GetComponentsInChildren<Collider>()) {
        // A collider whose GetComponentInParent finds another Rigidbody, such as one nested lower
        // down, stays with that one.
        ColliderProxy* proxy = collider->m_proxy;
        if (proxy == nullptr || proxy->body == &body ||
            collider->GetComponentInParent<Rigidbody>() != &body.rigidbody) {
            continue;
        }
        // The former body is rebuilt without the collider, which changes its centre of mass and
        // inertia.
        if (proxy->body != nullptr) {
            ReleaseFromBody(*proxy);
        }
        RemoveOwnObject(*proxy);
        proxy->body = &body;
        body.colliders.push_back(proxy);
    }
    // Id order makes the compound's child order, and with it the body's material, independent of
    // the order in which colliders were found.
    std::sort(body.colliders.begin(), body.colliders.end(),
              [](const ColliderProxy* a, const ColliderProxy* b) { return a->id < b->id; });
}

void PhysicsWorld::Impl::RemoveBody(Rigidbody& rigidbody) {
    if (rigidbody.m_body == nullptr) {
        return;
    }
    // Taking ownership first makes BodyOf return null for this Rigidbody from here on, while the
    // simulated body lives until the function ends.
    std::unique_ptr<PhysicsBody> owned = std::move(rigidbody.m_body);
    // The constraints point at the body, so they have to go before it does.
    joints.RemoveFor(*world, *owned->body);
    RemoveFromWorld(*owned);
    std::erase(bodies, &rigidbody);
    std::vector<uint32_t> released;
    for (ColliderProxy* proxy : owned->colliders) {
        proxy->body = nullptr;
        proxy->tag.body = nullptr;
        released.push_back(proxy->id);
        const Collider& collider = proxy->collider;
        // The remaining colliders carry on as static ones; disabled ones and those about to be
        // destroyed get no object.
        if (collider.isActiveAndEnabled() && !collider.IsDestroyRequested()) {
            PlaceStatic(*proxy);
        }
    }
    // Exit callbacks may disable more colliders, so each is looked up again.
    for (uint32_t id : released) {
        if (ColliderProxy* proxy = events.Find(id)) {
            events.Forget(*proxy, true);
        }
    }
}

// The order matters: the body must be out of the world while its shape is exchanged, and adding it
// back derives fresh mass, flags and bounds.
void PhysicsWorld::Impl::Rebuild(PhysicsBody& body) {
    RemoveFromWorld(body);
    BuildCompound(body);
    AddToWorld(body);
}

// Builds a new compound from the solid colliders and moves the body's origin to their common
// centre of mass. Must run while the body is out of the world. Triggers have their shape and
// offset prepared here but are placed by AddToWorld.
void PhysicsWorld::Impl::BuildCompound(PhysicsBody& body) {
    const Transform& transform = body.rigidbody.transform();
    const btTransform objectPose = PoseOf(transform);
    auto compound = std::make_unique<btCompoundShape>();
    std::vector<btScalar> shares;
    body.children.clear();
    for (ColliderProxy* proxy : body.colliders) {
        proxy->tag.body = &body;
        proxy->trigger = proxy->collider.isTrigger();
        proxy->layer = proxy->collider.gameObject().layer();
        // A collider that yields no shape is left out of the compound and the mass, but stays in
        // `colliders` for the next rebuild.
        if (!ColliderShapes::Build(*proxy, true)) {
            continue;
        }
        // The collider's pose relative to the Rigidbody's object. Without rotation, an object at x
        // = 10, a collider at x = 12 and a local offset of 0.5 give 2.5.
        proxy->offsetInBody = objectPose.inverse() * PoseOf(proxy->collider.transform()) * proxy->localOffset;
        if (!proxy->trigger) {
            compound->addChildShape(proxy->offsetInBody, proxy->shape.get());
            // Pushed in step with addChildShape, so children[i] is the compound's child i; ray
            // hits are traced to their collider through this.
            body.children.push_back(proxy);
            shares.push_back(proxy->volume);
        }
    }
    body.principal.setIdentity();
    body.inertiaPerKilogram = kFallbackInertiaPerKilogram;
    if (!shares.empty()) {
        // Mass spreads over the solid colliders by volume, one kilogram in all.
        btScalar total = 0;
        for (btScalar share : shares) {
            total += share;
        }
        for (btScalar& share : shares) {
            // Volumes 1 and 3 become shares 0.25 and 0.75. If all volumes are zero the shares are
            // equal, which avoids dividing by zero.
            share = total > 0 ? share / total : btScalar(1) / static_cast<btScalar>(shares.size());
        }
        // The shares add up to one, so the inertia that comes out is per kilogram and ApplyMass
        // can scale it by any mass without a rebuild.
        compound->calculatePrincipalAxisTransform(shares.data(), body.principal, body.inertiaPerKilogram);
        const btTransform toPrincipal = body.principal.inverse();
        for (int i = 0; i < compound->getNumChildShapes(); ++i) {
            // Children are re-expressed relative to the centre of mass: with `principal` at x = 1,
            // a child at 2.5 moves to 1.5. `false` puts off the bounds until all have moved.
            // offsetInBody stays relative to the object.
            compound->updateChildTransform(i, toPrincipal * compound->getChildTransform(i), false);
        }
        compound->recalculateLocalAabb();
    }
    btRigidBody& simulated = *body.body;
    // The body is switched to the new shape before the assignment below frees the old one.
    simulated.setCollisionShape(compound.get());
    body.compound = std::move(compound);
    const btTransform centerOfMass = objectPose * body.principal;
    simulated.setWorldTransform(centerOfMass);
    // Bullet derives a kinematic body's velocity from the change since this transform, so a stale
    // one would show up as sudden motion.
    simulated.setInterpolationWorldTransform(centerOfMass);
    // A body has a single material, that of its first solid collider.
    ApplyMaterial(simulated,
                  body.children.empty() ? nullptr : body.children.front()->collider.material().get());
    body.syncedPosition = transform.position();
    body.syncedRotation = transform.rotation();
}

void PhysicsWorld::Impl::ApplyMass(PhysicsBody& body) {
    const Rigidbody& rigidbody = body.rigidbody;
    btRigidBody& simulated = *body.body;
    // Bullet treats zero mass as immovable, so a kinematic body is driven by its pose alone.
    // Otherwise the inertia scales with mass: 0.1 per kilogram at 80 kg gives 8.
    if (rigidbody.isKinematic()) {
        simulated.setMassProps(0, btVector3(0, 0, 0));
        simulated.setCollisionFlags(simulated.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    } else {
        simulated.setMassProps(rigidbody.mass(), body.inertiaPerKilogram * rigidbody.mass());
        simulated.setCollisionFlags(simulated.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
    }
    // The world-space inertia is cached by Bullet and has to be recomputed after a change of mass
    // or orientation.
    simulated.updateInertiaTensor();
}

void PhysicsWorld::Impl::ApplyGravity(PhysicsBody& body) {
    btRigidBody& simulated = *body.body;
    if (body.rigidbody.useGravity()) {
        simulated.setFlags(simulated.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        simulated.setGravity(ToBullet(gravity));
    } else {
        // Without the flag the next world gravity change would switch it back on.
        simulated.setFlags(simulated.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        simulated.setGravity(btVector3(0, 0, 0));
    }
}

// Enough when mass, drag, gravity use or the kinematic state changes: the compound and the body's
// pose are kept, unlike in Rebuild.
void PhysicsWorld::Impl::ApplySettings(PhysicsBody& body) {
    RemoveFromWorld(body);
    AddToWorld(body);
}

void PhysicsWorld::Impl::AddToWorld(PhysicsBody& body) {
    const Rigidbody& rigidbody = body.rigidbody;
    btRigidBody& simulated = *body.body;
    // Mass comes before gravity because Bullet turns the acceleration into a force using the mass.
    // Both precede addRigidBody, which applies the world's gravity to bodies that lack the
    // disabling flag.
    ApplyMass(body);
    ApplyGravity(body);
    simulated.setDamping(DampingFor(rigidbody.drag()), DampingFor(rigidbody.angularDrag()));
    // Layer tests read the layer from the user index, so it has to be set again whenever the layer
    // changes.
    simulated.setUserIndex(rigidbody.gameObject().layer());
    world->addRigidBody(&simulated);
    if (rigidbody.isKinematic()) {
        // Asleep, a kinematic body would stop deriving its velocity and stop pushing.
        simulated.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        // Forced, because a plain state change is ignored while DISABLE_DEACTIVATION is set, as it
        // is on a body that was kinematic before.
        simulated.forceActivationState(ACTIVE_TAG);
        simulated.activate(true);
    }
    body.inWorld = true;
    for (ColliderProxy* proxy : body.colliders) {
        // Triggers are kept out of the compound so that they add no mass or contacts. They are
        // kinematic because they follow the body, starting from its present pose.
        if (proxy->trigger && proxy->shape != nullptr) {
            AddOwnObject(*proxy,
                         btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE,
                         body.ObjectPose() * proxy->offsetInBody);
        }
    }
}

void PhysicsWorld::Impl::RemoveFromWorld(PhysicsBody& body) {
    // Solid colliders have no object of their own and pass through unchanged. The inWorld test
    // lets this run on a body that was not added yet, as in AddBody.
    for (ColliderProxy* proxy : body.colliders) {
        RemoveOwnObject(*proxy);
    }
    if (body.inWorld) {
        world->removeRigidBody(body.body.get());
        body.inWorld = false;
    }
    ResetBroadphaseWhenEmpty();
}

// ---- colliders ----

void PhysicsWorld::Impl::AddCollider(Collider& collider) {
    auto owned = std::make_unique<ColliderProxy>(collider, collider.transform(), nextColliderId++);
    ColliderProxy& proxy = *owned;
    colliders.push_back(std::move(owned));
    collider.m_proxy = &proxy;
    if (PhysicsBody* body = BodyOf(collider.GetComponentInParent<Rigidbody>())) {
        proxy.body = body;
        // Ids only rise, so appending keeps the list sorted by id.
        body->colliders.push_back(&proxy);
        Rebuild(*body);
    } else {
        PlaceStatic(proxy);
    }
}

void PhysicsWorld::Impl::RemoveCollider(Collider& collider, bool notify) {
    ColliderProxy* proxy = collider.m_proxy;
    if (proxy == nullptr) {
        return;
    }
    // Cleared first, so that a second removal triggered from a callback finds nothing to do.
    collider.m_proxy = nullptr;
    auto found =
        std::find_if(colliders.begin(), colliders.end(),
                     [&](const std::unique_ptr<ColliderProxy>& entry) { return entry.get() == proxy; });
    // The proxy is kept alive to the end of the function: the body or world still points at its
    // shape, and the events still need it.
    std::unique_ptr<ColliderProxy> owned = std::move(*found);
    colliders.erase(found);
    if (proxy->body != nullptr) {
        ReleaseFromBody(*proxy);
    } else {
        RemoveOwnObject(*proxy);
    }
    events.Forget(*proxy, notify);
}

// A collider on a body rebuilds the whole compound, since its size affects the body's centre of
// mass and inertia. A static one just has its own object replaced.
void PhysicsWorld::Impl::RebuildCollider(Collider& collider) {
    ColliderProxy* proxy = collider.m_proxy;
    if (proxy == nullptr) {
        return;
    }
    if (proxy->body != nullptr) {
        Rebuild(*proxy->body);
    } else {
        RemoveOwnObject(*proxy);
        PlaceStatic(*proxy);
    }
}

void PhysicsWorld::Impl::ReleaseFromBody(ColliderProxy& proxy) {
    PhysicsBody& body = *proxy.body;
    // Taken off the list before Rebuild, so the new compound no longer refers to the proxy's
    // shape.
    std::erase(body.colliders, &proxy);
    RemoveOwnObject(proxy);
    proxy.body = nullptr;
    proxy.tag.body = nullptr;
    Rebuild(body);
}

void PhysicsWorld::Impl::PlaceStatic(ColliderProxy& proxy) {
    const Collider& collider = proxy.collider;
    proxy.trigger = collider.isTrigger();
    proxy.layer = collider.gameObject().layer();
    // Without a shape the collider keeps its proxy but has no object, so nothing can touch it.
    if (!ColliderShapes::Build(proxy, false)) {
        return;
    }
    const Transform& transform = collider.transform();
    proxy.syncedPosition = transform.position();
    proxy.syncedRotation = transform.rotation();
    proxy.syncedVersion = transform.worldVersion();
    const int flags =
        btCollisionObject::CF_STATIC_OBJECT | (proxy.trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0);
    AddOwnObject(proxy, flags, ToBullet(proxy.syncedPosition, proxy.syncedRotation) * proxy.localOffset);
}

// The proxy must have a shape and no object yet: assigning over an existing one would free it
// while the world still points at it.
void PhysicsWorld::Impl::AddOwnObject(ColliderProxy& proxy, int flags, const btTransform& pose) {
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(proxy.shape.get());
    object->setCollisionFlags(flags);
    object->setWorldTransform(pose);
    object->setUserPointer(&proxy.tag);
    object->setUserIndex(proxy.layer);
    ApplyMaterial(*object, proxy.collider.material().get());
    world->addCollisionObject(object.get());
    if (flags & btCollisionObject::CF_KINEMATIC_OBJECT) {
        // Keeps a moving trigger from falling asleep, so overlaps with it go on being processed.
        object->forceActivationState(DISABLE_DEACTIVATION);
    } else {
        // Static objects only wake their pairs when something active touches them.
        object->setActivationState(ISLAND_SLEEPING);
    }
    world->updateSingleAabb(object.get());
    proxy.object = std::move(object);
}

void PhysicsWorld::Impl::RemoveOwnObject(ColliderProxy& proxy) {
    if (proxy.object != nullptr) {
        world->removeCollisionObject(proxy.object.get());
        proxy.object.reset();
        ResetBroadphaseWhenEmpty();
    }
}

// Resetting the empty broadphase clears its internal state, so that a freshly loaded scene
// simulates the same regardless of what was there before. It must not happen while objects are
// registered.
void PhysicsWorld::Impl::ResetBroadphaseWhenEmpty() {
    if (world->getNumCollisionObjects() == 0) {
        broadphase->resetPool(dispatcher.get());
    }
}

// ---- joints ----

bool PhysicsWorld::Impl::JointBodies(const Component& joint, const Rigidbody* connectedRigidbody,
                                     PhysicsBody*& body, PhysicsBody*& connected) const {
    // A null connectedRigidbody is valid and leaves `connected` null, which joins the body to the
    // fixed world. It is an error only when a Rigidbody was named but has no simulated body.
    body = BodyOf(joint.GetComponent<Rigidbody>());
    connected = BodyOf(connectedRigidbody);
    if (body == nullptr) {
        Log::Error(TypeName(joint) + " on '" + joint.name() +
                   "' has no simulated Rigidbody on its object; it does nothing");
        return false;
    }
    if (connectedRigidbody != nullptr && connected == nullptr) {
        Log::Error(TypeName(joint) + " on '" + joint.name() + "' is connected to '" +
                   connectedRigidbody->name() + "', which is not simulated; it does nothing");
        return false;
    }
    return true;
}

// ---- stepping ----

void PhysicsWorld::Impl::SetGravity(const Vector3& value) {
    // Kept for ApplyGravity, which passes it to bodies added later. The world info copy below is
    // the one soft bodies read.
    gravity = value;
    world->setGravity(ToBullet(value));
    world->getWorldInfo().m_gravity = ToBullet(value);
}

// Moved transforms and joint targets must go in before the simulation, and poses come back before
// events, so event callbacks see where objects ended up.
void PhysicsWorld::Impl::Step(float step) {
    transforms.PushMoved();
    joints.Update();
    // With 0 substeps Bullet advances once by exactly `step` instead of dividing time into its own
    // fixed ticks.
    world->stepSimulation(step, 0);
    transforms.PullSimulated();
    cloths.ReadBack();
    events.Update(*dispatcher);
}

// Static because Bullet takes a plain function pointer; the Impl comes back through the world's
// user info.
void PhysicsWorld::Impl::PreTick(btDynamicsWorld* dynamicsWorld, btScalar step) {
    auto& self = *static_cast<Impl*>(dynamicsWorld->getWorldUserInfo());
    self.SnapshotVelocities();
    self.cloths.Accelerate(step);
}

// Contacts change velocities during the step, so impact speeds have to come from this copy.
// TickVelocityAt combines it: moving at (3, 0, 0) and turning at 2 rad/s about z, a point 1 m
// along x from the centre moves at (3, 2, 0).
void PhysicsWorld::Impl::SnapshotVelocities() {
    for (Rigidbody* rigidbody : bodies) {
        PhysicsBody& body = *rigidbody->m_body;
        body.tickVelocity = body.body->getLinearVelocity();
        body.tickAngularVelocity = body.body->getAngularVelocity();
        body.tickCenterOfMass = body.body->getCenterOfMassPosition();
    }
}

}  // namespace engine
