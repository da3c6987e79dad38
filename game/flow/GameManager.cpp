#include "game/flow/GameManager.h"

#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/render/RenderSettings.h"
#include "game/audio/AudioManager.h"
#include "game/audio/MusicPlayer.h"
#include "game/flow/CheckpointManager.h"
#include "game/flow/ContinueGrant.h"
#include "game/ghosts/GhostInitializer.h"
#include "game/ingame_ui/Popup_Continue.h"
#include "game/ingame_ui/Popup_LevelEnd.h"
#include "game/ingame_ui/Popup_Pause.h"
#include "game/ingame_ui/Popup_Prewarm.h"
#include "game/ingame_ui/UI_Ingame.h"
#include "game/ingame_ui/UI_Tutorial.h"
#include "game/kayak/IngameCamera.h"
#include "game/kayak/Player.h"
#include "game/level_objects/Trigger_LevelFinish.h"
#include "game/save/GameSave.h"
#include "game/scenes/SceneController.h"
#include "game/services/Achievements.h"
#include "game/services/Analytics.h"

namespace {

// Metres: the level start view needs less of the world than the race.
constexpr float kPrewarmShadowDistance = 20.0f;
constexpr float kRaceShadowDistance = 45.0f;

bool InTutorial() {
    return engine::SceneManager::GetActiveScene().name() == SceneController::TutorialSceneName;
}

void SetShadowDistance(float metres) {
    engine::RenderSettings::Current().shadowDistance = metres;
}

}  // namespace

// Every load of a level or the tutorial counts as a round, restarts included.
// The run answers its screens' buttons and the finish for as long as it is
// the scene's run.
void GameManager::AwakeSingleton() {
    Publish(*this);
    m_subscriptions = {
        Popup_Prewarm::OnStartGame.Subscribe([this] { StartGame(); }),
        Popup_Pause::OnPaused.Subscribe([this] { OnPause(); }),
        Popup_Pause::OnResumed.Subscribe([this] { OnUnpause(); }),
        Popup_Continue::OnContinueRequested.Subscribe(
            [](bool& continued) { continued = ContinueGrant::Continue(); }),
        Trigger_LevelFinish::OnFinishCrossed.Subscribe([this] { OnLevelEnd(); }),
    };
    GameSave::AddGameRound();
}

void GameManager::OnDestroy() {
    Popup_Prewarm::OnStartGame.Unsubscribe(m_subscriptions[0]);
    Popup_Pause::OnPaused.Unsubscribe(m_subscriptions[1]);
    Popup_Pause::OnResumed.Unsubscribe(m_subscriptions[2]);
    Popup_Continue::OnContinueRequested.Unsubscribe(m_subscriptions[3]);
    Trigger_LevelFinish::OnFinishCrossed.Unsubscribe(m_subscriptions[4]);
}

void GameManager::Start() {
    SetShadowDistance(kPrewarmShadowDistance);
    m_state = State::Prewarm;
    if (MusicPlayer* music = MusicPlayer::Instance()) {
        music->FadeOut(3.0f);
    }
    if (UI_Ingame* ui = UI_Ingame::Instance()) {
        ui->OnLevelStart();
    }
    if (UI_Tutorial* tutorial = UI_Tutorial::Instance()) {
        tutorial->OnLevelStart();
    }
    if (const LevelData* level = LevelOfTheRun()) {
        Analytics::SubmitEvent(Analytics::Event::LevelStart, {{"ID", level->LeaderboardID}});
    }
}

void GameManager::Update() {
    if (m_state == State::Running) {
        m_timer += engine::Time::deltaTime();
    }
}

void GameManager::StartGame() {
    SetShadowDistance(kRaceShadowDistance);
    m_state = State::Running;
    if (Player* player = Player::Instance()) {
        player->OnStartGame();
    }
    TakeContinueFromCheckpoints();
    IngameCamera* camera = IngameCamera::Instance();
    // After a continue the camera keeps the framing the continue restored.
    if (camera != nullptr && !m_continueUsed) {
        camera->OnLevelStart();
    }
    if (UI_Ingame* ui = UI_Ingame::Instance()) {
        ui->OnGameStart();
    }
    if (UI_Tutorial* tutorial = UI_Tutorial::Instance()) {
        tutorial->OnGameStart();
        if (camera != nullptr) {
            camera->OnLevelStart();
        }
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
    UI_Ingame* ui = UI_Ingame::Instance();
    // The popup notes the previous best, and the recorder judges the run
    // against it, before the new score is saved.
    if (ui != nullptr && ui->Popup_LevelEnd) {
        ui->Popup_LevelEnd->Setup();
    }
    if (GhostInitializer* ghosts = GhostInitializer::Instance()) {
        ghosts->StopRecord();
    }
    if (UI_Tutorial* tutorial = UI_Tutorial::Instance()) {
        tutorial->OnLevelEnd();
    } else {
        SaveScore();
        if (ui != nullptr) {
            ui->OnLevelFinished();
        }
    }
    if (Player* player = Player::Instance()) {
        player->OnLevelEnd();
    }
    if (IngameCamera* camera = IngameCamera::Instance()) {
        camera->OnLevelFinish();
    }
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->PlaySFX(audio->SFX.LevelFinish);
    }
    if (const LevelData* level = LevelOfTheRun()) {
        Analytics::SubmitEvent(Analytics::Event::LevelEnd, {{"ID", level->LeaderboardID}, {"Time", m_timer}});
    }
}

// A run finished after a continue is still the player's time; only its
// ghost is not kept. The achievements follow the saved score.
void GameManager::SaveScore() const {
    if (const LevelData* level = LevelOfTheRun()) {
        LevelData::SaveLevelScore(*level, m_timer);
        Achievements::OnLevelFinished(*level);
    }
}

// Told by the scene itself, so that a level chosen on the map before never
// receives the tutorial's practice time, achievements or events.
const LevelData* GameManager::LevelOfTheRun() {
    return InTutorial() ? nullptr : CurrentLevel.Get();
}

// The time before the continue still counts; the timer waits for the next
// start, and the screens go back to the level start.
void GameManager::OnContinue() {
    m_state = State::Prewarm;
    TakeContinueFromCheckpoints();
    if (UI_Ingame* ui = UI_Ingame::Instance()) {
        ui->PrepareForStart();
    }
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
