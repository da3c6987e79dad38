#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/math/Quaternion.h"
#include "game/ghost_data/GhostData.h"
#include "game/ghost_data/RaceGhost.h"

class GhostEndTransform;
class GhostFX;
class GhostPaddle;

// Moves one ghost along its recorded run in step with the race clock: the
// kayak and paddle poses blended between the two samples around the clock.
// When the clock reaches the last sample the ghost cheers and glides to the
// level's parking marker. Never touches anything: it has no colliders.
class GhostPlayback : public engine::Behaviour {
public:
    // How long a finished ghost glides towards the parking marker.
    static constexpr float kParkingSeconds = 12.0f;

    // The samples a race time lies between: prev at or before it, next after
    // it. Before the first sample both are the first; at or after the last,
    // both are the last.
    struct FrameBracket {
        const GhostData::Frame* prev = nullptr;
        const GhostData::Frame* next = nullptr;
    };
    // A binary search, nothing remembered between frames, so a long ghost
    // costs a frame no more than a short one: frames rise in time as they
    // are recorded and as a ghost from the service is read. Frames out of
    // order (a damaged store) still give two of their own, never a crash.
    // `frames` must not be empty.
    static FrameBracket FindBracket(const std::vector<GhostData::Frame>& frames, float raceTime);

    // Dresses the ghost for `ghost` (boat, helmet, paddle, the name above
    // it) and removes every collider from it. Keeps a copy of the run.
    void Initialize(const RaceGhost& ghost);
    void StartPlayback() { m_playing = true; }

    bool IsPlaying() const { return m_playing; }
    const GhostData& Data() const { return m_ghostData; }
    const std::string& Nick() const { return m_nick; }
    GhostKind Kind() const { return m_kind; }

    // After Update, so the race clock has already moved on this frame.
    void LateUpdate() override;

private:
    void DressPaddler(const GhostData& data);
    void BuildBoat(const GhostData& data);
    void DestroyColliders();
    void FollowRaceClock(float raceTime);
    void ReturnPaddleToHands();
    engine::Sequence EndSequence();

    engine::Ref<GhostPaddle> m_ghostPaddle;
    engine::Ref<GhostEndTransform> m_ghostEndTransform;
    GhostData m_ghostData;
    std::string m_nick;
    GhostKind m_kind = GhostKind::Own;
    engine::Ref<GhostFX> m_ghostFX;
    bool m_playing = false;
    // The paddle's pose in the hands, taken up again for the cheer.
    engine::Quaternion m_paddleRestRotation = engine::Quaternion::identity;
};
