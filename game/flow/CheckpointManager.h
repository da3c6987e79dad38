#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SingletonBehaviour.h"
#include "engine/math/Vector3.h"

class ContinueCheckpoint;

// Owns the level's checkpoints (its descendants) and moves the run back to
// the one nearest to the kayak when the player continues.
class CheckpointManager : public engine::SingletonBehaviour<CheckpointManager> {
public:
    void Start() override;

    // Puts the kayak on the nearest checkpoint, held still, with the run back
    // in its start state and the camera snapped behind it. False (and logged)
    // when the scene has no kayak or no checkpoint; then nothing changes.
    bool OnContinue();

    // Nearest to `position` by straight-line distance, ahead or behind; ties
    // go to the one listed first. Nullptr when the level has no checkpoint.
    ContinueCheckpoint* NearestCheckpoint(const engine::Vector3& position) const;

    // At least one continue happened in this scene; a restart reloads it false.
    bool ContinueUsed = false;

    // Whether the run in this scene was continued; a level without a
    // checkpoint manager has no continues.
    static bool ContinueUsedInScene() {
        const CheckpointManager* checkpoints = Instance();
        return checkpoints != nullptr && checkpoints->ContinueUsed;
    }

private:
    std::vector<engine::Ref<ContinueCheckpoint>> m_checkpoints;  // hierarchy order
};
