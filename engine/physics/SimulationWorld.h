#pragma once

#include <BulletSoftBody/btSoftRigidDynamicsWorld.h>

namespace engine {

// The simulation world (rigid bodies and cloth in one). The simulation has no
// angular speed ceiling of its own and turns fast bodies wrongly, so each
// body's ceiling is applied between the solver and the integration.
class SimulationWorld final : public btSoftRigidDynamicsWorld {
public:
    using btSoftRigidDynamicsWorld::btSoftRigidDynamicsWorld;

protected:
    void integrateTransforms(btScalar timeStep) override;
};

}  // namespace engine
