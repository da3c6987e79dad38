/*
 * Decides whether a level on the map can be played, shows that together with the stars of the best
 * time, and turns a tap into opening the level's popup. Awake writes the gate's requirement into
 * the level data, which DecideLocked reads later, so the node has to wake before Initialize runs.
 * OnTapped obeys the flag that Initialize sets; Lock and OnUnlock change only what is shown.
 */
#include "game/map/Map_LevelNode.h"

#include <string>

#include "engine/core/Log.h"
#include "game/audio/AudioManager.h"
#include "game/kayak/UserInput.h"
#include "game/leaderboards/Leaderboard.h"
#include "game/map/MapManager.h"
#include "game/map/Map_StarGate.h"
#include "game/map/UI_Map.h"
#include "game/progress/LevelLibrary.h"
#include "game/progress/RaceState.h"
#include "game/save/Save.h"
#include "game/save/SaveKeys.h"

namespace {

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) {
        object->SetActive(shown);
    }
}

void PlaySound(const AudioClipData& sound) {
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->PlaySFX(sound);
    }
}

}  // namespace

// Levels without a gate keep the requirement they have (0).
void Map_LevelNode::Awake() {
    if (m_starGate && m_levelData) {
        m_levelData->StarRequirement = m_starGate->m_requiredStars;
    }
}

void Map_LevelNode::Initialize() {
    if (!m_levelData) {
        engine::Log::Error("The level node '" + name() + "' names no level; it stays as it is");
        return;
    }
    // A stamp of 0 counts as not fetched in Popup_MapPrewarm::LeaderboardsFresh, so the first
    // popup of this visit does not take the boards for fresh.
    m_levelData->SetRefreshTimeStamp(0.0f);
    if (m_levelText) {
        m_levelText->text = std::to_string(m_levelData->Index);
    }
    m_isLocked = DecideLocked();
    ShowLocked(m_isLocked);
    ShowStars();
}

// The unlock-all cheat opens every node, gates or not. Otherwise level 1 is
// always open by progress, and a star requirement beyond the total locks any.
bool Map_LevelNode::DecideLocked() const {
    if (Quill::Save::GetBool(SaveKeys::CheatUnlock)) {
        return false;
    }
    bool locked = LevelData::IsLevelLocked(*m_levelData);
    if (m_levelData->Index < 2) {
        locked = false;
    }
    // Comes after the level 1 exception, which would otherwise undo it. With 10 stars in total, a
    // requirement of 12 locks the level and one of 10 does not.
    if (LevelLibrary::GetTotalStarCount() < m_levelData->StarRequirement) {
        locked = true;
    }
    return locked;
}

void Map_LevelNode::ShowLocked(bool locked) {
    SetShown(m_contentLocked, locked);
    SetShown(m_contentUnlocked, !locked);
}

void Map_LevelNode::ShowStars() {
    // A best of 0 or less counts as no time. Lower is better and the limits are inclusive: with
    // limits of 60, 50 and 40, a best of 50 shows the first two stars.
    const float best = Leaderboard::GetPlayerHighscore(m_levelData->LeaderboardID);
    const bool timed = best > 0.0f;
    SetShown(m_star1, timed && best <= m_levelData->StarLimit1);
    SetShown(m_star2, timed && best <= m_levelData->StarLimit2);
    SetShown(m_star3, timed && best <= m_levelData->StarLimit3);
}

void Map_LevelNode::Lock() {
    ShowLocked(true);
}

void Map_LevelNode::OnUnlock() {
    ShowLocked(false);
    if (m_unlockVFX) {
        m_unlockVFX->Play();
    }
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->PlaySFX(audio->SFX.UnlockLevel);
    }
}

void Map_LevelNode::OnTapped() {
    if (MapManager::IsScreenBusy() || UserInput::IsPointerOverUIObject()) {
        return;
    }
    if (m_isLocked) {
        PlaySound(m_buttonAudioLocked);
        return;
    }
    OpenLevel();
}

void Map_LevelNode::OpenLevel() {
    UI_Map* ui = UI_Map::Instance();
    // The level is tested here too, because Initialize leaves a node without one unlocked and its
    // tap gets this far.
    if (MapManager::IsScreenBusy() || !m_levelData || ui == nullptr) {
        return;
    }
    PlaySound(m_buttonAudio);
    RaceState::SetLevel(*m_levelData);
    ui->OpenPrewarm(*this);
}
