#include "game/ghosts/GhostInitializer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/ghost_data/Replay.h"
#include "game/ghosts/GhostPlayback.h"
#include "game/ghosts/GhostRecorder.h"
#include "game/kayak/Player.h"
#include "game/progress/RaceState.h"
#include "game/save/GameSave.h"

namespace {

// A ghost already named (chosen on a leaderboard, or the new best of the
// attempt before) wins over the level's own best; the choice then stays for
// every retry until the map clears it.
void ChooseGhost() {
    if (!Replay::Ghost && RaceState::CurrentLevel) {
        Replay::Ghost = GameSave::GetLevelGhost(RaceState::CurrentLevel->LeaderboardID);
        Replay::Nick.clear();
    }
}

// A ghost named for another level (a stale choice that nothing cleared)
// would race on the wrong river; it is left out and stays named.
bool IsForThisLevel(const GhostData& ghost) {
    if (!RaceState::CurrentLevel || ghost.LevelID == RaceState::CurrentLevel->LeaderboardID) {
        return true;
    }
    engine::Log::Warning("The ghost of '" + ghost.LevelID + "' is not for this level ('" +
                         RaceState::CurrentLevel->LeaderboardID + "'); no ghost races");
    return false;
}

}  // namespace

void GhostInitializer::AwakeSingleton() {
    ChooseGhost();
    if (!Replay::Ghost || !IsForThisLevel(*Replay::Ghost)) {
        return;
    }
    // Following the race needs at least one sample to stand on.
    if (Replay::Ghost->Frames.empty()) {
        engine::Log::Warning("The ghost of '" + Replay::Ghost->LevelID +
                             "' holds no recorded frames; no ghost races in this level");
        return;
    }
    CreateGhost(*Replay::Ghost);
}

void GhostInitializer::CreateGhost(const GhostData& ghost) {
    const Player* kayak = Player::Instance();
    if (kayak == nullptr) {
        engine::Log::Error("No kayak in the level to start the ghost beside; no ghost races");
        return;
    }
    if (m_ghostPrefab == nullptr) {
        engine::Log::Error("The ghost initializer '" + name() + "' has no ghost template; no ghost races");
        return;
    }
    const engine::Transform& start = kayak->transform();
    engine::GameObject& copy = Instantiate(*m_ghostPrefab, start.position(), start.rotation());
    GhostPlayback* playback = copy.GetComponent<GhostPlayback>();
    if (playback == nullptr) {
        engine::Log::Error("The ghost template '" + m_ghostPrefab->name() + "' has no ghost playback");
        Destroy(copy);
        return;
    }
    playback->Initialize(ghost);
    m_ghosts.push_back(playback);
}

void GhostInitializer::StartPlayback() {
    for (const engine::Ref<GhostPlayback>& ghost : m_ghosts) {
        if (ghost) {
            ghost->StartPlayback();
        }
    }
}

void GhostInitializer::StartRecord() {
    if (GhostRecorder* recorder = GhostRecorder::Instance()) {
        recorder->StartRecord();
    }
}

void GhostInitializer::StopRecord() {
    if (GhostRecorder* recorder = GhostRecorder::Instance()) {
        recorder->StopRecord();
    }
}
