/*
 * Gathers the checkpoints below it once at the start, then answers a continue by finding the one
 * nearest to the kayak and telling the run, the kayak and the camera, in that order.
 */
#include "game/flow/CheckpointManager.h"

#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "game/flow/GameManager.h"
#include "game/kayak/IngameCamera.h"
#include "game/kayak/Player.h"
#include "game/progress/ContinueCheckpoint.h"

void CheckpointManager::Start() {
    for (ContinueCheckpoint* checkpoint : GetComponentsInChildren<ContinueCheckpoint>()) {
        m_checkpoints.emplace_back(checkpoint);
    }
}

bool CheckpointManager::OnContinue() {
    Player* kayak = Player::Instance();
    if (kayak == nullptr) {
        engine::Log::Error("Couldn't continue: there is no kayak in the scene");
        return false;
    }
    ContinueCheckpoint* checkpoint = NearestCheckpoint(kayak->transform().position());
    if (checkpoint == nullptr) {
        engine::Log::Error("Couldn't continue: the level has no checkpoint under '" + name() + "'");
        return false;
    }
    // Set before the run is told, because GameManager::OnContinue copies this flag; set later, the
    // run's copy would stay false until the next start.
    ContinueUsed = true;
    if (GameManager* run = GameManager::Instance()) {
        run->OnContinue();
    }
    kayak->OnContinue(*checkpoint);
    if (IngameCamera* camera = IngameCamera::Instance()) {
        camera->OnContinue();
    }
    return true;
}

ContinueCheckpoint* CheckpointManager::NearestCheckpoint(const engine::Vector3& position) const {
    ContinueCheckpoint* nearest = nullptr;
    float bestDistance = engine::Mathf::Infinity;
    for (const engine::Ref<ContinueCheckpoint>& checkpoint : m_checkpoints) {
        if (!checkpoint) {
            continue;
        }
        const float distance = engine::Vector3::Distance(position, checkpoint->transform().position());
        // The first usable checkpoint is taken whatever its distance, and the strict comparison
        // keeps the earlier of equals: distances 12, 8, 8 give the second.
        if (nearest == nullptr || distance < bestDistance) {
            nearest = checkpoint.Get();
            bestDistance = distance;
        }
    }
    return nearest;
}
