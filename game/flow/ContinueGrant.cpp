/*
 * Runs a granted continue from camera to clock and passes on whether the checkpoint manager moved
 * the kayak.
 */
#include "game/flow/ContinueGrant.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/flow/CheckpointManager.h"
#include "game/kayak/IngameCamera.h"

bool ContinueGrant::Continue() {
    // Comes first because CheckpointManager::OnContinue calls the camera's own OnContinue.
    if (IngameCamera* camera = IngameCamera::Instance()) {
        camera->SavePreviousOffsets();
    }
    bool continued = false;
    if (CheckpointManager* checkpoints = CheckpointManager::Instance()) {
        continued = checkpoints->OnContinue();
    } else {
        engine::Log::Error("Couldn't find Checkpoint Manager!");
    }
    engine::Time::SetTimeScale(1.0f);
    return continued;
}
