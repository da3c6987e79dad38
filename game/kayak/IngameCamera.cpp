/*
 * Moves the camera in each physics step towards the target's position plus an offset, then turns
 * it to a look-at point. Level start and finish swap in another parameter set: the position offset
 * and follow speed change at once, the look-at offset gradually. SavePreviousOffsets has to run
 * before OnContinue, which restores what it stored.
 */
#include "game/kayak/IngameCamera.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "game/kayak/LevelCameraParameters.h"
#include "game/kayak/Player.h"

using engine::Vector3;

namespace {

// Selects one of the level's sets through a pointer to member, so the callers share one check for
// a missing instance. Null means they skip SetParams.
const IngameCamera::Parameters* LevelParameters(IngameCamera::Parameters LevelCameraParameters::*set) {
    const LevelCameraParameters* level = LevelCameraParameters::Instance();
    if (level == nullptr) {
        engine::Log::Warning("No camera parameters in this level; the camera keeps its values");
        return nullptr;
    }
    return &(level->*set);
}

}  // namespace

void IngameCamera::Start() {
    m_camera = GetComponent<engine::Camera>();
    if (m_camera) {
        m_camera->depthTextureEnabled = true;
        m_camera->farClipPlane = m_farClip;
    }
    if (Player* player = Player::Instance()) {
        m_target = player->transform();
        m_lookAt = m_target->position() + m_lookAtOffset;
    } else {
        engine::Log::Error("The level camera found no kayak to follow");
    }
    if (const Parameters* prewarm = LevelParameters(&LevelCameraParameters::PrewarmParams)) {
        SetParams(*prewarm);
    }
}

void IngameCamera::FixedUpdate() {
    if (!m_target) {
        return;
    }
    const float step = engine::Time::deltaTime();
    const Vector3 goal = m_target->position() + m_offset;
    const Vector3 now = transform().position();
    transform().SetPosition({engine::Mathf::Lerp(now.x, goal.x, m_followSpeed.x * step),
                             engine::Mathf::Lerp(now.y, goal.y, m_followSpeed.y * step),
                             engine::Mathf::Lerp(now.z, goal.z, m_followSpeed.z * step)});
    // Closes a share of the remaining gap, 3 * 0.02 = 6% at a step of 0.02 s, so the glide slows
    // as it nears the target. It comes before LookAtTarget so the turn uses this step's value.
    m_lookAtOffset = Vector3::Lerp(m_lookAtOffset, m_targetLookAtOffset, kLookAtGlideRate * step);
    LookAtTarget();
}

void IngameCamera::LookAtTarget() {
    transform().LookAt(m_target->position() + m_lookAtOffset, Vector3::up);
}

void IngameCamera::OnLevelStart() {
    if (const Parameters* running = LevelParameters(&LevelCameraParameters::RunningParams)) {
        SetParams(*running);
    }
}

void IngameCamera::OnLevelFinish() {
    if (const Parameters* end = LevelParameters(&LevelCameraParameters::LevelEndParams)) {
        SetParams(*end);
    }
}

// The look-at offset is not set here: it glides to the new target.
void IngameCamera::SetParams(const Parameters& p) {
    m_offset = p.Offset;
    m_followSpeed = p.FollowSpeed;
    m_targetLookAtOffset = p.LookAtOffset;
}

// Changes the current offset at once; the glide in FixedUpdate then carries it on towards
// m_targetLookAtOffset.
void IngameCamera::SetLookAtOffset(const Vector3& v) {
    m_lookAtOffset = v;
    if (m_target) {
        m_lookAt = m_target->position() + v;
    }
}

// Both look-at values are kept, so a glide under way at the save resumes from the same point.
void IngameCamera::SavePreviousOffsets() {
    m_previousOffset = m_offset;
    m_previousLookAtOffset = m_lookAtOffset;
    m_previousTargetLookAtOffset = m_targetLookAtOffset;
}

// Restores the values from before the continue, then flies in from three
// offsets out, resting 2 m further behind the kayak than before.
void IngameCamera::OnContinue() {
    m_offset = m_previousOffset;
    m_lookAtOffset = m_previousLookAtOffset;
    m_targetLookAtOffset = m_previousTargetLookAtOffset;
    if (!m_target) {
        return;
    }
    // Placed directly, without a lerp: an offset of (0, 4, -6) starts the camera at (0, 12, -18)
    // from the kayak, and FixedUpdate closes the gap.
    transform().SetPosition(m_target->position() + m_offset * kSnapDistanceFactor);
    // Shifts m_offset but not m_previousOffset, so a second continue without a new save does not
    // add another shift.
    m_offset -= m_target->forward() * kSnapBackShift;
    LookAtTarget();
}
