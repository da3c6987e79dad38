#pragma once

#include <optional>
#include <string>
#include <string_view>

class CustomBoat;
class CustomHelmet;
class CustomPaddle;
class GhostData;

// Named accessors for the player's progress, wallet and settings. Nothing is
// cached: every call reads or writes the stored settings there and then.
class GameSave {
public:
    static int GetCoins();
    static void AddCoins(int count);
    // Not clamped: callers check CanAfford first.
    static void DeductCoins(int count);

    static void SetLastOpenedLevelIndex(int index);
    static int GetLastOpenedLevelIndex();

    static void SaveOwnedBoat(const CustomBoat& boat);
    static bool OwnsBoat(const CustomBoat& boat);
    static void SetCurrentBoat(const CustomBoat& boat);
    static std::string CurrentBoat();

    static void SaveOwnedHelmet(const CustomHelmet& helmet);
    static bool OwnsHelmet(const CustomHelmet& helmet);
    static void SetCurrentHelmet(const CustomHelmet& helmet);
    static std::string CurrentHelmet();

    static void SaveOwnedPaddle(const CustomPaddle& paddle);
    static bool OwnsPaddle(const CustomPaddle& paddle);
    static void SetCurrentPaddle(const CustomPaddle& paddle);
    static std::string CurrentPaddle();

    static bool IsFirstLaunch();
    static void FirstLaunch();
    static bool HasLaunchedGameBefore();
    static void SetLaunchedGameBefore();
    static bool IsTutorialFinished();
    static void SetTutorialFinished();
    static bool IsPaddlingInverted();
    static void SetPaddlingInverted(bool inverted);
    static bool IsHapticsEnabled();
    static void SetHapticsEnabled(bool enabled);
    static bool FriendsPreferred();
    static void SetFriendsPreferred(bool preferred);
    static void AddGameRound();
    static int GameRoundsPlayed();
    static bool HasAskedForReview();
    static void SetAskedForReview();
    static bool HasAddedFriend();
    static void SetAddedFriend();

    // The level's best own ghost at full precision, under five keys led by
    // ghost.LevelID; replaces the one stored before. Helmet and paddle are not
    // kept.
    static void SaveLevelGhost(const GhostData& ghost);
    // None when the level has no "<levelID>GhostBoat" key. The ghost comes
    // back without helmet and paddle.
    static std::optional<GhostData> GetLevelGhost(std::string_view levelID);
};
