#include "game/ghosts/GhostRecorder.h"

#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/ghost_data/Replay.h"
#include "game/ghosts/GhostPaddle.h"
#include "game/ghosts/RaceTiming.h"
#include "game/leaderboards/Leaderboard.h"
#include "game/progress/LevelData.h"
#include "game/progress/RaceState.h"
#include "game/save/GameSave.h"
#include "game/shop/BoatLibrary.h"
#include "game/shop/CustomizationLibrary.h"
#include "game/social/Ghost.h"

namespace {

// About two minutes of samples, so that a usual run never grows the list
// while racing.
constexpr std::size_t kExpectedFrames = 1200;

// The stored boat as the catalogue names it (its first boat for an empty
// name); the stored text itself when the catalogue does not know it.
std::string CurrentBoatName() {
    const std::string stored = GameSave::CurrentBoat();
    const BoatLibrary* library = BoatLibrary::Instance();
    const CustomBoat* boat = library != nullptr ? library->GetBoatWithString(stored) : nullptr;
    return boat != nullptr ? boat->Name() : stored;
}

// The stored helmet or paddle, or the catalogue's first one when none is stored.
template <class Item>
std::string StoredOrFirstName(const std::string& stored,
                              std::vector<engine::Ref<Item>> CustomizationLibrary::*catalogue) {
    const CustomizationLibrary* library = CustomizationLibrary::Instance();
    if (!stored.empty() || library == nullptr) {
        return stored;
    }
    const std::vector<engine::Ref<Item>>& items = library->*catalogue;
    const Item* first = items.empty() ? nullptr : items.front().Get();
    return first != nullptr ? first->Name() : std::string();
}

}  // namespace

void GhostRecorder::Start() {
    m_ghostPaddle = GetComponentInChildren<GhostPaddle>(true);
    if (!m_ghostPaddle) {
        engine::Log::Warning("The ghost recorder on '" + name() +
                             "' has no GhostPaddle below it; its ghosts hold the paddle as the boat.");
    }
    m_frames.reserve(kExpectedFrames);
}

void GhostRecorder::StartRecord() {
    m_ghostData.Boat = CurrentBoatName();
    m_ghostData.Helmet = StoredOrFirstName(GameSave::CurrentHelmet(), &CustomizationLibrary::Helmets);
    m_ghostData.Paddle = StoredOrFirstName(GameSave::CurrentPaddle(), &CustomizationLibrary::Paddles);
    m_record = true;
}

// The times are sums of single-precision steps: five 0.02 s steps stay just
// below 0.1, so a frame is taken every sixth step.
void GhostRecorder::FixedUpdate() {
    if (!m_record) {
        return;
    }
    const float step = engine::Time::deltaTime();
    m_recordTimeStamp += step;
    m_recordIntervalTimer += step;
    if (m_recordIntervalTimer < m_recordInterval) {
        return;
    }
    m_recordIntervalTimer = 0.0f;  // the excess is dropped, not carried over
    m_frames.push_back(Sample());
}

GhostData::Frame GhostRecorder::Sample() const {
    GhostData::Frame frame;
    frame.Time = m_recordTimeStamp;
    frame.Position = transform().position();
    frame.BoatRotation = transform().rotation();
    frame.PaddleRotation = m_ghostPaddle ? m_ghostPaddle->transform().rotation() : frame.BoatRotation;
    return frame;
}

// A run that can never be kept (no level from the map, no run to time it, a
// continue used) keeps nothing and is simply sampled on until the scene ends.
void GhostRecorder::StopRecord() {
    LevelData* level = RaceState::CurrentLevel.Get();
    const RaceState* run = RaceState::Current();
    if (level == nullptr || run == nullptr || run->ContinueUsed()) {
        return;
    }
    if (IsNewBest(*level)) {
        KeepAsBest(*level);
    }
    m_record = false;
}

// Strictly faster than the stored best, or the first time at all. The stored
// best is in whole hundredths while the run's timer is not rounded.
bool GhostRecorder::IsNewBest(const LevelData& level) const {
    const float best = Leaderboard::GetPlayerHighscore(level.LeaderboardID);
    return !Leaderboard::IsValidScore(best) || RaceState::Current()->Timer() < best;
}

void GhostRecorder::KeepAsBest(LevelData& level) {
    m_ghostData.LevelID = level.LeaderboardID;
    m_ghostData.Frames = m_frames;
    level.SetLocalGhostData(m_ghostData);
    KeepSplits(level);
    // Read back as the next attempt would find it, so a retry races exactly
    // the stored ghost (without helmet and paddle); it is the player's own,
    // so it carries no name.
    Replay::Ghost = GameSave::GetLevelGhost(level.LeaderboardID);
    Replay::Nick.clear();
    UploadToService();
}

// The next runs are timed against this one at each checkpoint.
void GhostRecorder::KeepSplits(const LevelData& level) {
    if (const RaceTiming* timing = RaceTiming::Instance()) {
        GameSave::SaveLevelGhostSplits(level.LeaderboardID, timing->Splits());
    }
}

// Not retried: a ghost that fails to arrive is replaced by the next best.
void GhostRecorder::UploadToService() {
    QuillSocial::Ghost::Put(m_ghostData.LevelID, m_ghostData.ToJSON(), nullptr,
                            [](const QuillSocial::Error& error) { engine::Log::Error(error.message); });
}
