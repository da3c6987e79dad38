#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SingletonBehaviour.h"
#include "game/ghost_data/GhostData.h"

class GhostPaddle;
class LevelData;

// Samples the kayak it sits on while a level is raced and, when the level
// ends, keeps the run as the level's ghost if it is the player's new best:
// saved on the device, raced in the next attempt and offered to other
// players. One per level scene, on the kayak's own object; its paddle is the
// descendant that carries GhostPaddle.
class GhostRecorder : public engine::SingletonBehaviour<GhostRecorder> {
public:
    void Start() override;
    void FixedUpdate() override;

    // Notes the boat, helmet and paddle and begins sampling. One recorder
    // records one run: nothing recorded so far is cleared.
    void StartRecord();
    // Called before the run's score is stored, so a new best is judged
    // against earlier runs. A run resumed from a checkpoint, or raced without
    // a level chosen on the map, is never kept and goes on being sampled.
    void StopRecord();

    bool IsRecording() const { return m_record; }
    // Boat, helmet and paddle as StartRecord noted them; the level and the
    // frames are filled in when the run is kept.
    const GhostData& Ghost() const { return m_ghostData; }
    // Samples so far, at full precision, in time order.
    const std::vector<GhostData::Frame>& RecordedFrames() const { return m_frames; }

private:
    GhostData::Frame Sample() const;
    bool IsNewBest(const LevelData& level) const;
    void KeepAsBest(LevelData& level);
    static void KeepSplits(const LevelData& level);
    void UploadToService();

    engine::Ref<GhostPaddle> m_ghostPaddle;
    GhostData m_ghostData;
    std::vector<GhostData::Frame> m_frames;
    float m_recordInterval = 0.1f;  // seconds between two samples, at least
    float m_recordIntervalTimer = 0.0f;
    float m_recordTimeStamp = 0.0f;  // seconds since recording started
    bool m_record = false;
};
