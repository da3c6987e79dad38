#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Rigidbody.h"

// Keeps a physics obstacle where the designer put it (only floating and
// falling remain) or frozen as kinematic, until the kayak comes near or
// something hits it.
class KinematicUntil : public engine::Behaviour {
public:
    enum class Requirement {
        StoppedUntilDistance = 0,
        StoppedUntilCollision = 1,
        KinematicUntilCollision = 2,
        KinematicUntilDistance = 3,
    };

    static constexpr float kReleaseDistance = 30.0f;  // metres to the kayak

    void Start() override;
    void Update() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

    bool IsStopped() const { return m_stopped; }

    Requirement m_requirement = Requirement::StoppedUntilDistance;

private:
    bool IsKayakFar() const;
    void HoldHorizontally();

    engine::Ref<engine::Rigidbody> m_rb;
    bool m_stopped = true;
    engine::Vector3 m_startPos;
};
