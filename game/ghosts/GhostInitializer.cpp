#include "game/ghosts/GhostInitializer.h"

#include <algorithm>
#include <optional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/ghost_data/Replay.h"
#include "game/ghosts/GhostFX.h"
#include "game/ghosts/GhostPlayback.h"
#include "game/ghosts/GhostRecorder.h"
#include "game/ghosts/RaceTiming.h"
#include "game/kayak/Player.h"
#include "game/progress/RaceState.h"
#include "game/save/GameSave.h"

namespace {

// A ghost already named (chosen on a leaderboard, or the new best of the
// attempt before) wins over the level's own best; the choice then stays for
// every retry until the map clears it.
void ChooseGhost() {
    if (!Replay::Ghost && RaceState::CurrentLevel && !Replay::OwnBestDropped) {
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
                         RaceState::CurrentLevel->LeaderboardID + "'); it does not race");
    return false;
}

// Following the race needs at least one sample to stand on.
bool CanRace(const RaceGhost& ghost) {
    if (!IsForThisLevel(ghost.Ghost)) {
        return false;
    }
    if (ghost.Ghost.Frames.empty()) {
        engine::Log::Warning("The ghost of '" + ghost.Ghost.LevelID +
                             "' holds no recorded frames; it does not race in this level");
        return false;
    }
    return true;
}

// The own best races beside a ghost chosen on a board, unless dropped.
std::optional<RaceGhost> OwnBestBeside() {
    if (!Replay::Ghost || Replay::GhostKindOf() != GhostKind::Chosen || Replay::OwnBestDropped ||
        !RaceState::CurrentLevel) {
        return std::nullopt;
    }
    std::optional<GhostData> own = GameSave::GetLevelGhost(RaceState::CurrentLevel->LeaderboardID);
    if (!own) {
        return std::nullopt;
    }
    return RaceGhost{std::move(*own), std::string(), GhostKind::Own};
}

// The rival, unless switched off or already racing as the chosen ghost.
bool RivalRaces() {
    if (!Replay::Rival || !GameSave::IsRivalGhostEnabled()) {
        return false;
    }
    return !Replay::Ghost || Replay::GhostKindOf() != GhostKind::Chosen ||
           Replay::Nick != Replay::Rival->Nick;
}

// The ghost of the run first, then the own best, then the rival.
std::vector<RaceGhost> Field() {
    ChooseGhost();
    std::vector<RaceGhost> field;
    if (Replay::Ghost) {
        field.push_back({*Replay::Ghost, Replay::Nick, Replay::GhostKindOf()});
    }
    if (std::optional<RaceGhost> own = OwnBestBeside()) {
        field.push_back(std::move(*own));
    }
    if (RivalRaces()) {
        field.push_back(*Replay::Rival);
    }
    std::erase_if(field, [](const RaceGhost& ghost) { return !CanRace(ghost); });
    return field;
}

}  // namespace

void GhostInitializer::AwakeSingleton() {
    engine::GameObject::Create("RaceTiming").AddComponent<RaceTiming>();
    for (const RaceGhost& ghost : Field()) {
        if (m_ghosts.size() < kMaxGhosts) {
            CreateGhost(ghost);
        }
    }
}

engine::Color GhostInitializer::TintOf(GhostKind kind) const {
    switch (kind) {
        case GhostKind::Chosen:
            return m_chosenTint;
        case GhostKind::Rival:
            return m_rivalTint;
        case GhostKind::Own:
            break;
    }
    return m_ownTint;
}

void GhostInitializer::CreateGhost(const RaceGhost& ghost) {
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
    if (GhostFX* looks = copy.GetComponent<GhostFX>()) {
        looks->m_tint = TintOf(ghost.Kind);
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
