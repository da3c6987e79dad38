#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class GhostData;

// Named accessors for the player's progress, wallet and settings. Nothing is
// cached: every call reads or writes the stored settings there and then.
// Boats, helmets and paddles are stored under their names; the shop adds
// the forms that take the catalogue items themselves (game/shop/ShopSave.h).
namespace GameSave {
int GetCoins();
void AddCoins(int count);
// Not clamped: callers check CanAfford first.
void DeductCoins(int count);

void SetLastOpenedLevelIndex(int index);
int GetLastOpenedLevelIndex();

void SaveOwnedBoat(std::string_view boatName);
bool OwnsBoat(std::string_view boatName);
void SetCurrentBoat(std::string_view boatName);
std::string CurrentBoat();

void SaveOwnedHelmet(std::string_view helmetName);
bool OwnsHelmet(std::string_view helmetName);
void SetCurrentHelmet(std::string_view helmetName);
std::string CurrentHelmet();

void SaveOwnedPaddle(std::string_view paddleName);
bool OwnsPaddle(std::string_view paddleName);
void SetCurrentPaddle(std::string_view paddleName);
std::string CurrentPaddle();

bool IsFirstLaunch();
void FirstLaunch();
bool HasLaunchedGameBefore();
void SetLaunchedGameBefore();
bool IsTutorialFinished();
void SetTutorialFinished();
bool IsPaddlingInverted();
void SetPaddlingInverted(bool inverted);
bool IsHapticsEnabled();
void SetHapticsEnabled(bool enabled);
// The next rival's ghost races beside the others; on unless the player switched it off.
bool IsRivalGhostEnabled();
void SetRivalGhostEnabled(bool enabled);
bool FriendsPreferred();
void SetFriendsPreferred(bool preferred);
void AddGameRound();
int GameRoundsPlayed();
bool HasAskedForReview();
void SetAskedForReview();
bool HasAddedFriend();
void SetAddedFriend();

// The level's best own ghost at full precision, under five keys led by
// ghost.LevelID; replaces the one stored before. Helmet and paddle are not
// kept.
void SaveLevelGhost(const GhostData& ghost);
// None when the level has no "<levelID>GhostBoat" key. The ghost comes
// back without helmet and paddle.
std::optional<GhostData> GetLevelGhost(std::string_view levelID);
// The race times, in seconds, at which the level's best own run passed each
// checkpoint, in course order, kept beside its ghost under a key of their
// own; a negative time marks a checkpoint that run was not timed at. Empty
// when none are stored.
void SaveLevelGhostSplits(std::string_view levelID, const std::vector<float>& splits);
std::vector<float> GetLevelGhostSplits(std::string_view levelID);

}  // namespace GameSave
