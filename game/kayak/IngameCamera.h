/*
 * Holds the camera's state in two layers: the values the chase works with now, and copies of the
 * offsets kept for a continue. A Parameters set or the single setters change the first layer, and
 * the accessors read it back.
 */
#pragma once

#include "engine/core/Ref.h"
#include "engine/core/SingletonBehaviour.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"

namespace engine {
class Camera;
}

// The level camera: chases the kayak per world axis and looks at it, in the
// physics step so it moves in step with the kayak's body.
class IngameCamera : public engine::SingletonBehaviour<IngameCamera> {
public:
    // Both offsets are added to the target's position in world axes, so they do not turn with the
    // kayak. FollowSpeed is a rate per second for each axis.
    struct Parameters {
        engine::Vector3 Offset;
        engine::Vector3 FollowSpeed;
        engine::Vector3 LookAtOffset;
    };

    static constexpr float kLookAtGlideRate = 3.0f;
    static constexpr float kSnapDistanceFactor = 3.0f;
    // Applied along the kayak's own forward axis, so its direction depends on the heading at the
    // continue.
    static constexpr float kSnapBackShift = 2.0f;

    void Start() override;
    void FixedUpdate() override;

    void OnLevelStart();
    void OnLevelFinish();
    void SetOffset(const engine::Vector3& v) { m_offset = v; }
    void SetFollowSpeed(const engine::Vector3& v) { m_followSpeed = v; }
    void SetLookAtOffset(const engine::Vector3& v);
    void SavePreviousOffsets();
    void OnContinue();

    const engine::Vector3& Offset() const { return m_offset; }
    const engine::Vector3& FollowSpeed() const { return m_followSpeed; }
    const engine::Vector3& LookAtOffset() const { return m_lookAtOffset; }

    // Read once in Start; a later change does not reach the camera.
    float m_farClip = 175.0f;

private:
    void SetParams(const Parameters& p);
    void LookAtTarget();

    engine::Ref<engine::Camera> m_camera;
    engine::Ref<engine::Transform> m_target;
    engine::Vector3 m_offset;
    engine::Vector3 m_followSpeed;
    engine::Vector3 m_lookAtOffset;
    engine::Vector3 m_targetLookAtOffset;
    engine::Vector3 m_lookAt;
    engine::Vector3 m_previousOffset;
    engine::Vector3 m_previousLookAtOffset;
    engine::Vector3 m_previousTargetLookAtOffset;
};
