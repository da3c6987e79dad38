/*
 * Maps each piece of progress, wallet and settings to its key in the store. Single values pass
 * through Save, while the ghost's frame data goes straight to the engine store as parallel arrays.
 * Saving a ghost splits its frames into four arrays plus a boat name, and loading joins them again
 * by position, stopping at the shortest array. The plain setters check nothing about their values,
 * so limits such as an affordable price are the caller's to keep.
 */
#include "game/save/GameSave.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/math/Vector3.h"
#include "engine/store/Store.h"
#include "game/ghost_data/GhostData.h"
#include "game/save/Save.h"
#include "game/save/SaveKeys.h"

using Quill::Save;

namespace {

// The ghost arrays go to the store's array facility directly: the facade
// holds single values only.
engine::Store& Store() {
    return engine::Engine::Get().store();
}

// A stored ghost: one entry per frame in each array.
struct GhostArrays {
    std::vector<float> times;
    std::vector<engine::Vector3> positions;
    // Rotations are kept as Euler angles, so they fit the same Vector3 arrays as the positions;
    // GetLevelGhost turns them back into quaternions.
    std::vector<engine::Vector3> boatAngles;
    std::vector<engine::Vector3> paddleAngles;
};

GhostArrays ArraysOf(const GhostData& ghost) {
    GhostArrays arrays;
    const size_t count = ghost.Frames.size();
    arrays.times.reserve(count);
    arrays.positions.reserve(count);
    arrays.boatAngles.reserve(count);
    arrays.paddleAngles.reserve(count);
    // One pass fills all four arrays, so they leave with equal lengths. Loading matches frames
    // purely by position, so an entry skipped in one array would shift every later frame against
    // the others.
    for (const GhostData::Frame& frame : ghost.Frames) {
        arrays.times.push_back(frame.Time);
        arrays.positions.push_back(frame.Position);
        arrays.boatAngles.push_back(frame.BoatRotationEuler());
        arrays.paddleAngles.push_back(frame.PaddleRotationEuler());
    }
    return arrays;
}

GhostArrays ReadGhostArrays(std::string_view levelID) {
    GhostArrays arrays;
    // The four reads are independent and may yield different lengths; ReadableFrameCount must
    // settle how many entries can be used before anything is indexed.
    Store().GetFloatArray(SaveKeys::GhostTime(levelID), arrays.times);
    Store().GetVector3Array(SaveKeys::GhostPosition(levelID), arrays.positions);
    Store().GetVector3Array(SaveKeys::GhostBoatRotation(levelID), arrays.boatAngles);
    Store().GetVector3Array(SaveKeys::GhostPaddleRotation(levelID), arrays.paddleAngles);
    return arrays;
}

// One frame per stored position. The arrays are always written together, so
// a shorter one means a damaged file: the frames it lacks are left out
// rather than read past its end.
size_t ReadableFrameCount(const GhostArrays& arrays, std::string_view levelID) {
    const size_t positions = arrays.positions.size();
    // With 300 positions and times but only 280 boat angles, 280 frames are read and the last 20
    // dropped. If the positions are the shortest, the surplus in the other arrays is ignored
    // without a warning.
    const size_t readable =
        std::min({positions, arrays.times.size(), arrays.boatAngles.size(), arrays.paddleAngles.size()});
    if (readable < positions) {
        engine::Log::Warning("The stored ghost of " + std::string(levelID) + " has " +
                             std::to_string(positions) + " positions but only " + std::to_string(readable) +
                             " complete frames; reading " + std::to_string(readable) + ".");
    }
    return readable;
}

}  // namespace

int GameSave::GetCoins() {
    return Save::GetInt(SaveKeys::CoinCount);
}

void GameSave::AddCoins(int count) {
    // A plain int sum, so the caller must keep it in range. ResourceManager::AddCoins does so by
    // cutting the count to the room left: a balance of 2147483640 leaves room for 7.
    Save::SetInt(SaveKeys::CoinCount, GetCoins() + count);
}

void GameSave::DeductCoins(int count) {
    // Taking 80 from a balance of 50 stores -30, which ResourceManager::Coins later resets to 0
    // with a warning. No subscriber is told from here; that happens in ResourceManager.
    Save::SetInt(SaveKeys::CoinCount, GetCoins() - count);
}

void GameSave::SetLastOpenedLevelIndex(int index) {
    Save::SetInt(SaveKeys::LastOpenedLevelIndex, index);
}

int GameSave::GetLastOpenedLevelIndex() {
    // Gives 0 when no level was opened yet, which is no level's number, as they start at 1.
    return Save::GetInt(SaveKeys::LastOpenedLevelIndex);
}

void GameSave::SaveOwnedBoat(std::string_view boatName) {
    Save::SetBool(SaveKeys::OwnsBoat(boatName), true);
}

bool GameSave::OwnsBoat(std::string_view boatName) {
    return Save::GetBool(SaveKeys::OwnsBoat(boatName), false);
}

void GameSave::SetCurrentBoat(std::string_view boatName) {
    // Stores the name whether or not the boat is owned; the ownership flag is a separate key.
    Save::SetString(SaveKeys::CurrentBoat, boatName);
}

std::string GameSave::CurrentBoat() {
    return Save::GetString(SaveKeys::CurrentBoat);
}

void GameSave::SaveOwnedHelmet(std::string_view helmetName) {
    Save::SetBool(SaveKeys::OwnsHelmet(helmetName), true);
}

bool GameSave::OwnsHelmet(std::string_view helmetName) {
    return Save::GetBool(SaveKeys::OwnsHelmet(helmetName), false);
}

void GameSave::SetCurrentHelmet(std::string_view helmetName) {
    Save::SetString(SaveKeys::CurrentHelmet, helmetName);
}

std::string GameSave::CurrentHelmet() {
    return Save::GetString(SaveKeys::CurrentHelmet);
}

void GameSave::SaveOwnedPaddle(std::string_view paddleName) {
    Save::SetBool(SaveKeys::OwnsPaddle(paddleName), true);
}

bool GameSave::OwnsPaddle(std::string_view paddleName) {
    return Save::GetBool(SaveKeys::OwnsPaddle(paddleName), false);
}

void GameSave::SetCurrentPaddle(std::string_view paddleName) {
    Save::SetString(SaveKeys::CurrentPaddle, paddleName);
}

std::string GameSave::CurrentPaddle() {
    return Save::GetString(SaveKeys::CurrentPaddle);
}

bool GameSave::IsFirstLaunch() {
    // The default is true because a missing key is exactly what marks a first launch; FirstLaunch
    // then stores false.
    return Save::GetBool(SaveKeys::IsFirstLaunch, true);
}

void GameSave::FirstLaunch() {
    // Makes repeated calls harmless: once false is stored, later calls neither write nor log.
    if (!IsFirstLaunch()) {
        return;
    }
    Save::SetBool(SaveKeys::IsFirstLaunch, false);
    engine::Log::Info("First launch initialized.");
}

bool GameSave::HasLaunchedGameBefore() {
    // Kept apart from IsFirstLaunch, with the opposite sense: a missing key means false here, and
    // FirstLaunch does not touch it.
    return Save::GetBool(SaveKeys::HasLaunchedGameBefore);
}

void GameSave::SetLaunchedGameBefore() {
    Save::SetBool(SaveKeys::HasLaunchedGameBefore, true);
}

bool GameSave::IsTutorialFinished() {
    return Save::GetBool(SaveKeys::TutorialFinished);
}

void GameSave::SetTutorialFinished() {
    Save::SetBool(SaveKeys::TutorialFinished, true);
}

bool GameSave::IsPaddlingInverted() {
    return Save::GetBool(SaveKeys::PaddlingInverted);
}

void GameSave::SetPaddlingInverted(bool inverted) {
    Save::SetBool(SaveKeys::PaddlingInverted, inverted);
}

bool GameSave::IsHapticsEnabled() {
    // The default covers only a missing key, so haptics are on until switched off. Any stored
    // integer other than 1 reads as off.
    return Save::GetBool(SaveKeys::HapticsEnabled, true);
}

void GameSave::SetHapticsEnabled(bool enabled) {
    Save::SetBool(SaveKeys::HapticsEnabled, enabled);
}

bool GameSave::IsRivalGhostEnabled() {
    return Save::GetBool(SaveKeys::RivalGhostEnabled, true);
}

void GameSave::SetRivalGhostEnabled(bool enabled) {
    Save::SetBool(SaveKeys::RivalGhostEnabled, enabled);
}

bool GameSave::FriendsPreferred() {
    return Save::GetBool(SaveKeys::FriendsPreferred);
}

void GameSave::SetFriendsPreferred(bool preferred) {
    Save::SetBool(SaveKeys::FriendsPreferred, preferred);
}

void GameSave::AddGameRound() {
    // A fresh store counts from 0, so the first round stores 1.
    Save::SetInt(SaveKeys::GameRoundsPlayed, GameRoundsPlayed() + 1);
}

int GameSave::GameRoundsPlayed() {
    return Save::GetInt(SaveKeys::GameRoundsPlayed);
}

bool GameSave::HasAskedForReview() {
    return Save::GetBool(SaveKeys::HasAskedForReview);
}

void GameSave::SetAskedForReview() {
    Save::SetBool(SaveKeys::HasAskedForReview, true);
}

bool GameSave::HasAddedFriend() {
    return Save::GetBool(SaveKeys::HasAddedFriend);
}

void GameSave::SetAddedFriend() {
    Save::SetBool(SaveKeys::HasAddedFriend, true);
}

void GameSave::SaveLevelGhost(const GhostData& ghost) {
    const GhostArrays arrays = ArraysOf(ghost);
    // All five keys are built from ghost.LevelID, so it must be the identifier later passed to
    // GetLevelGhost. LevelData compares best times under its LeaderboardID, so the two have to
    // name the same level.
    Store().SetFloatArray(SaveKeys::GhostTime(ghost.LevelID), arrays.times);
    Store().SetVector3Array(SaveKeys::GhostPosition(ghost.LevelID), arrays.positions);
    Store().SetVector3Array(SaveKeys::GhostBoatRotation(ghost.LevelID), arrays.boatAngles);
    Store().SetVector3Array(SaveKeys::GhostPaddleRotation(ghost.LevelID), arrays.paddleAngles);
    // The boat name goes last because its key is the one GetLevelGhost tests: a first save that
    // stops earlier reads as no ghost rather than a partial one.
    Save::SetString(SaveKeys::GhostBoat(ghost.LevelID), ghost.Boat);
}

std::optional<GhostData> GameSave::GetLevelGhost(std::string_view levelID) {
    // Only the key's presence counts, so a ghost saved with an empty boat name is still found.
    if (!Save::HasKey(SaveKeys::GhostBoat(levelID))) {
        return std::nullopt;
    }
    GhostData ghost;
    ghost.LevelID = levelID;
    ghost.Boat = Save::GetString(SaveKeys::GhostBoat(levelID));
    const GhostArrays arrays = ReadGhostArrays(levelID);
    const size_t count = ReadableFrameCount(arrays, levelID);
    // The count may be 0, for instance when one array is missing; the caller then gets a ghost
    // without frames, not nullopt.
    ghost.Frames.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        GhostData::Frame& frame = ghost.Frames.emplace_back();
        frame.Time = arrays.times[i];
        frame.Position = arrays.positions[i];
        frame.BoatRotation = engine::Quaternion::Euler(arrays.boatAngles[i]);
        frame.PaddleRotation = engine::Quaternion::Euler(arrays.paddleAngles[i]);
    }
    return ghost;
}

void GameSave::SaveLevelGhostSplits(std::string_view levelID, const std::vector<float>& splits) {
    // SaveLevelGhost does not touch this key, so a new best ghost keeps the previous run's splits
    // until new ones are stored here.
    Store().SetFloatArray(SaveKeys::GhostSplits(levelID), splits);
}

std::vector<float> GameSave::GetLevelGhostSplits(std::string_view levelID) {
    return Store().GetFloatArray(SaveKeys::GhostSplits(levelID));
}
