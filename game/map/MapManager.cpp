/*
 * On creation this drops the last level's ghost and trial boat and gathers the level nodes from
 * its children; later steps look nodes up in that list by level index. On start the nodes are
 * initialised, then a return from a level leads either to a coroutine that locks and reopens the
 * next node or to a star gate notice. After that the camera is placed and a review may be
 * requested. From then on each frame counts time towards an achievement.
 */
#include "game/map/MapManager.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/ghost_data/Replay.h"
#include "game/kayak/Player.h"
#include "game/map/Map_Camera.h"
#include "game/map/Map_LevelNode.h"
#include "game/map/Map_StarGate.h"
#include "game/progress/LevelLibrary.h"
#include "game/progress/RaceState.h"
#include "game/save/GameSave.h"
#include "game/scenes/SceneController.h"
#include "game/services/Achievements.h"
#include "game/services/IOSReviewRequest.h"
#include "game/ui/PopupManager.h"

void MapManager::AwakeSingleton() {
    Replay::Ghost.reset();
    Player::TemporaryBoat = nullptr;
    for (Map_LevelNode* node : GetComponentsInChildren<Map_LevelNode>()) {
        m_levelNodes.emplace_back(node);
    }
}

Map_LevelNode* MapManager::GetLevelNodeByIndex(int index) const {
    const int wanted = index > 0 ? index : 1;
    for (const engine::Ref<Map_LevelNode>& node : m_levelNodes) {
        // Nodes without level data are passed over, and if two nodes share an index the first one
        // collected wins.
        if (node && node->m_levelData && node->m_levelData->Index == wanted) {
            return node.Get();
        }
    }
    engine::Log::Error("Couldn't find Level Node with index " + std::to_string(wanted));
    return nullptr;
}

engine::Transform* MapManager::GetFirstLevelTransform() const {
    Map_LevelNode* first = GetLevelNodeByIndex(1);
    return first != nullptr ? &first->transform() : nullptr;
}

bool MapManager::IsScreenBusy() {
    const MapManager* map = Instance();
    // Without a manager or a popup stack the screen counts as free.
    return map != nullptr && map->m_mapPopups && !map->m_mapPopups->Popups().empty();
}

void MapManager::LoadLevel(const Map_LevelNode& node) {
    if (!node.m_levelData) {
        engine::Log::Error("The level node '" + node.name() + "' names no level; nothing to load");
        return;
    }
    SceneController::LoadScene("Level" + std::to_string(node.m_levelData->Index),
                               LoadingStyle::LoadingScreen);
}

void MapManager::Start() {
    // Initialised before HandleReturnFromLevel, which may lock one of these nodes or mark its
    // gate, so those changes land on nodes already set up.
    for (const engine::Ref<Map_LevelNode>& node : m_levelNodes) {
        if (node) {
            node->Initialize();
        }
    }
    LevelLibrary::WarnOfDamagedProgress();
    HandleReturnFromLevel();
    PlaceCamera();
    AskForReviewOnce();
}

// Only a visit that comes from a level can have opened the next one.
void MapManager::HandleReturnFromLevel() {
    if (!RaceState::CurrentLevel) {
        return;
    }
    const LevelData* last = LevelData::GetLastUnlockedLevel();
    Map_LevelNode* next = last != nullptr ? GetLevelNodeByIndex(last->Index + 1) : nullptr;
    // Null when there is no last unlocked level, or when the map has no node for the one after it:
    // with level 4 last, level 5 is looked up.
    if (next == nullptr) {
        return;
    }
    if (LevelData::HasNewLevelUnlocked()) {
        StartSequence(UnlockSequence(*next));
    } else {
        SetupStarGate(*next);
    }
}

// The node was decided open already, so it takes taps while this plays.
engine::Sequence MapManager::UnlockSequence(engine::Ref<Map_LevelNode> nextLevel) {
    // Runs before the first wait, so leaving the map during the animation does not skip it.
    LevelData::UnlockNextInMap();
    nextLevel->Lock();
    co_await engine::WaitSeconds(kUnlockGlideDelay);
    // The coroutine keeps its own Ref to the node and tests it after each wait, because the node
    // may be gone by then.
    if (Map_Camera* camera = Map_Camera::Instance(); camera != nullptr && nextLevel) {
        camera->SetTargetPosition(nextLevel->transform().position());
    }
    co_await engine::WaitSeconds(kUnlockOpenDelay);
    if (nextLevel) {
        nextLevel->OnUnlock();
    }
}

// Only a shortfall of stars is told; a level held back because the one
// before it is not finished shows nothing.
void MapManager::SetupStarGate(const Map_LevelNode& nextLockedLevel) {
    const LevelData* level = nextLockedLevel.m_levelData.Get();
    const int stars = LevelLibrary::GetTotalStarCount();
    if (level == nullptr || stars >= level->StarRequirement) {
        return;
    }
    Map_StarGate* gate = nextLockedLevel.m_starGate.Get();
    // With 18 stars, a level and a gate that both require 20 set the notification; a gate that
    // requires only 15 stays quiet.
    if (gate != nullptr && stars < gate->m_requiredStars) {
        gate->SetNotification(true);
    }
}

void MapManager::PlaceCamera() const {
    Map_Camera* camera = Map_Camera::Instance();
    // A saved index of 0 or less is looked up as level 1, so the camera then starts there.
    const Map_LevelNode* node = GetLevelNodeByIndex(GameSave::GetLastOpenedLevelIndex());
    if (camera != nullptr && node != nullptr) {
        camera->SetPosition(node->transform().position());
    }
}

// Marked before asking, so the question comes once per installation.
void MapManager::AskForReviewOnce() {
    // The limit is exclusive: after 10 rounds this still returns, after 11 the player is asked.
    if (GameSave::HasAskedForReview() || GameSave::GameRoundsPlayed() <= kReviewAfterRounds) {
        return;
    }
    GameSave::SetAskedForReview();
    engine::Log::Info("The player has played " + std::to_string(GameSave::GameRoundsPlayed()) +
                      " games; asking for a store review");
    IOSReviewRequest::RequestReview();
}

void MapManager::Update() {
    CountMenuSong();
}

void MapManager::CountMenuSong() {
    if (m_songReported) {
        return;
    }
    m_songTimer += engine::Time::deltaTime();
    // Frame times are summed until they pass 110 seconds; the flag then stops the count, so one
    // manager reports once.
    if (m_songTimer > kMenuSongSeconds) {
        m_songReported = true;
        engine::Log::Info("The menu song has been listened to on the map");
        Achievements::OnMenuSongListened();
    }
}
