#include "game/flow/GameManager.h"

#include "engine/core/Time.h"
#include "game/save/GameSave.h"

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
}

void GameManager::OnLevelEnd() {
    m_state = State::LevelEnd;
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
