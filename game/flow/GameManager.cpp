#include "game/flow/GameManager.h"

#include "engine/core/Time.h"
#include "game/flow/CheckpointManager.h"
#include "game/kayak/IngameCamera.h"
#include "game/kayak/Player.h"
#include "game/save/GameSave.h"

namespace {

// A level without a checkpoint manager has no continues, so none was used.
bool ContinueUsed() {
    const CheckpointManager* checkpoints = CheckpointManager::Instance();
    return checkpoints != nullptr && checkpoints->ContinueUsed;
}

}  // namespace

void GameManager::SetLevel(LevelData& levelData) {
    CurrentLevel = levelData;
    GameSave::SetLastOpenedLevelIndex(levelData.Index);
}

// Every load of a level or the tutorial counts as a round, restarts included.
void GameManager::AwakeSingleton() {
    GameSave::AddGameRound();
}

void GameManager::Start() {
    m_state = State::Prewarm;
}

void GameManager::Update() {
    if (m_state == State::Running) {
        m_timer += engine::Time::deltaTime();
    }
}

void GameManager::StartGame() {
    m_state = State::Running;
    if (Player* player = Player::Instance()) {
        player->OnStartGame();
    }
    // After a continue the camera keeps the framing the continue restored.
    if (IngameCamera* camera = IngameCamera::Instance(); camera != nullptr && !ContinueUsed()) {
        camera->OnLevelStart();
    }
}

void GameManager::OnLevelEnd() {
    m_state = State::LevelEnd;
    if (Player* player = Player::Instance()) {
        player->OnLevelEnd();
    }
    if (IngameCamera* camera = IngameCamera::Instance()) {
        camera->OnLevelFinish();
    }
}

// The time before the continue still counts; the timer waits for the next start.
void GameManager::OnContinue() {
    m_state = State::Prewarm;
}

void GameManager::OnPause() {
    m_paused = true;
    engine::Time::SetTimeScale(0.0f);
}

void GameManager::OnUnpause() {
    m_paused = false;
    engine::Time::SetTimeScale(1.0f);
}
