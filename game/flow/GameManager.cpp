#include "game/flow/GameManager.h"

#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "game/audio/AudioManager.h"
#include "game/flow/CheckpointManager.h"
#include "game/ghosts/GhostInitializer.h"
#include "game/ingame_ui/StartRaceOnFirstPress.h"
#include "game/kayak/IngameCamera.h"
#include "game/kayak/Player.h"
#include "game/level_objects/Trigger_LevelFinish.h"
#include "game/save/GameSave.h"
#include "game/scenes/SceneController.h"

namespace {

// Told by the scene itself, so that a level chosen on the map before never
// receives the tutorial's practice time.
bool InTutorial() {
    return engine::SceneManager::GetActiveScene().name() == SceneController::TutorialSceneName;
}

}  // namespace

// Every load of a level or the tutorial counts as a round, restarts included.
// The run answers the start press and the finish for as long as it is the
// scene's run.
void GameManager::AwakeSingleton() {
    Publish(*this);
    m_startPressed = StartRaceOnFirstPress::OnStartPressed.Subscribe([this] { StartGame(); });
    m_finishCrossed = Trigger_LevelFinish::OnFinishCrossed.Subscribe([this] { OnLevelEnd(); });
    GameSave::AddGameRound();
}

void GameManager::OnDestroy() {
    StartRaceOnFirstPress::OnStartPressed.Unsubscribe(m_startPressed);
    Trigger_LevelFinish::OnFinishCrossed.Unsubscribe(m_finishCrossed);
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
    TakeContinueFromCheckpoints();
    // After a continue the camera keeps the framing the continue restored.
    if (IngameCamera* camera = IngameCamera::Instance(); camera != nullptr && !m_continueUsed) {
        camera->OnLevelStart();
    }
    // Ghosts start with the first start only: after a continue they race on,
    // and the recorder keeps sampling a run that can no longer be a new best.
    if (GhostInitializer* ghosts = GhostInitializer::Instance(); ghosts != nullptr && !m_continueUsed) {
        ghosts->StartPlayback();
        ghosts->StartRecord();
    }
}

void GameManager::OnLevelEnd() {
    m_state = State::LevelEnd;
    TakeContinueFromCheckpoints();
    // The recorder judges the run against the previous best, so it stops
    // before the new score is saved.
    if (GhostInitializer* ghosts = GhostInitializer::Instance()) {
        ghosts->StopRecord();
    }
    SaveScore();
    if (Player* player = Player::Instance()) {
        player->OnLevelEnd();
    }
    if (IngameCamera* camera = IngameCamera::Instance()) {
        camera->OnLevelFinish();
    }
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->PlaySFX(audio->SFX.LevelFinish);
    }
}

// A run finished after a continue is still the player's time; only its
// ghost is not kept.
void GameManager::SaveScore() const {
    const LevelData* level = CurrentLevel.Get();
    if (level != nullptr && !InTutorial()) {
        LevelData::SaveLevelScore(*level, m_timer);
    }
}

// The time before the continue still counts; the timer waits for the next start.
void GameManager::OnContinue() {
    m_state = State::Prewarm;
    TakeContinueFromCheckpoints();
}

// The checkpoints keep whether the scene's run was continued; the run shows
// it to the recorder at each change of its state.
void GameManager::TakeContinueFromCheckpoints() {
    m_continueUsed = CheckpointManager::ContinueUsedInScene();
}

void GameManager::OnPause() {
    m_paused = true;
    engine::Time::SetTimeScale(0.0f);
}

void GameManager::OnUnpause() {
    m_paused = false;
    engine::Time::SetTimeScale(1.0f);
}
