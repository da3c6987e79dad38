/*
 * Gives every stored value its key, either as a constant or built from a level, boat, helmet or
 * paddle name. The texts are the storage format itself: changing one makes values already saved
 * under the old text unreachable. Constants are views of literals, while the builders return a new
 * string by value. Passing such a result straight to a Save call is fine, because the temporary
 * lives until that call ends.
 */
#pragma once

#include <string>
#include <string_view>

// Every key the game keeps in the stored settings, in one place. Composite
// keys are plain concatenations: the fixed word first ("Highscore" +
// "Level_3"), except the ghost keys, where the level comes first.
struct SaveKeys {
    static constexpr std::string_view Version = "Version";
    static constexpr std::string_view IsFirstLaunch = "IsFirstLaunch";
    static constexpr std::string_view HasLaunchedGameBefore = "HasLaunchedGameBefore";
    static constexpr std::string_view TutorialFinished = "TutorialFinished";
    // Read both as an int and as a 64-bit integer; the wide read lets ResourceManager notice a
    // balance beyond the int range.
    static constexpr std::string_view CoinCount = "CoinCount";
    static constexpr std::string_view LastOpenedLevelIndex = "LastOpenedLevelIndex";
    static constexpr std::string_view GameRoundsPlayed = "GameRoundsPlayed";
    static constexpr std::string_view HasAskedForReview = "HasAskedForReview";
    static constexpr std::string_view PaddlingInverted = "PaddlingInverted";
    static constexpr std::string_view HapticsEnabled = "HapticsEnabled";
    static constexpr std::string_view AudioSFXMuted = "AudioSFXMuted";
    static constexpr std::string_view AudioMusicMuted = "AudioMusicMuted";
    static constexpr std::string_view FriendsPreferred = "FriendsPreferred";
    static constexpr std::string_view HasOpenedFriendsList = "HasOpenedFriendsList";
    static constexpr std::string_view HasChallengedAnotherPlayer = "HasChallengedAnotherPlayer";
    static constexpr std::string_view MapPrewarmTimesOpened = "MapPrewarmTimesOpened";
    static constexpr std::string_view HasAddedFriend = "HasAddedFriend";
    static constexpr std::string_view FriendButtonPressed = "FriendButtonPressed";
    static constexpr std::string_view FriendCount = "FriendCount";
    static constexpr std::string_view CheatUnlock = "CheatUnlock";
    static constexpr std::string_view CurrentBoat = "CurrentBoat";
    static constexpr std::string_view CurrentHelmet = "CurrentHelmet";
    static constexpr std::string_view CurrentPaddle = "CurrentPaddle";
    // Holds a level's Index, counted from 1, and not a position in the list. A missing key reads
    // as 0 and is treated as the first level.
    static constexpr std::string_view LastUnlockedLevel = "LastUnlockedLevel";
    static constexpr std::string_view PlayerUUID = "PlayerUUID";
    static constexpr std::string_view PlayerNick = "PlayerNick";
    static constexpr std::string_view PlayerDiscriminator = "PlayerDiscriminator";
    static constexpr std::string_view PlayerNickSetByPlayer = "PlayerNickSetByPlayer";
    static constexpr std::string_view RivalGhostEnabled = "RivalGhostEnabled";

    static std::string OwnsBoat(std::string_view boatName) { return Join("OwnsBoat", boatName); }
    static std::string OwnsHelmet(std::string_view helmetName) { return Join("OwnsHelmet", helmetName); }
    static std::string OwnsPaddle(std::string_view paddleName) { return Join("OwnsPaddle", paddleName); }
    // Keyed by the level's number, unlike times and ghosts, which use an identifier: level 7 gives
    // "LevelCompleted7". Renumbering levels would therefore hand one level's completion to
    // another, while the best times stay with their identifiers.
    static std::string LevelCompleted(int levelIndex) {
        return Join("LevelCompleted", std::to_string(levelIndex));
    }
    static std::string Highscore(std::string_view levelId) { return Join("Highscore", levelId); }
    // Begins with the same word as the best-time key, so an identifier starting with
    // "SubmittedToServer" would make the two kinds of key collide.
    static std::string HighscoreSubmittedToServer(std::string_view levelId) {
        return Join("HighscoreSubmittedToServer", levelId);
    }
    static std::string CacheGlobal(std::string_view levelId) { return Join("CacheGlobal", levelId); }
    static std::string CacheFriends(std::string_view levelId) { return Join("CacheFriends", levelId); }
    // The level leads in this and the other ghost keys, so "Level_3" gives "Level_3GhostTime".
    static std::string GhostTime(std::string_view levelId) { return Join(levelId, "GhostTime"); }
    static std::string GhostPosition(std::string_view levelId) { return Join(levelId, "GhostPosition"); }
    static std::string GhostBoatRotation(std::string_view levelId) {
        return Join(levelId, "GhostBoatRotation");
    }
    static std::string GhostPaddleRotation(std::string_view levelId) {
        return Join(levelId, "GhostPaddleRotation");
    }
    // Doubles as the marker that a level has a ghost at all: GetLevelGhost looks for this key
    // before it reads any array.
    static std::string GhostBoat(std::string_view levelId) { return Join(levelId, "GhostBoat"); }
    static std::string GhostSplits(std::string_view levelId) { return Join(levelId, "GhostSplits"); }

private:
    // Puts no separator between the parts, so their order and exact spelling alone keep keys
    // distinct. "Highscore" and "Level_3" reserve 9 + 7 = 16 characters and give
    // "HighscoreLevel_3". An empty second part leaves just the fixed word.
    static std::string Join(std::string_view first, std::string_view second) {
        std::string key;
        key.reserve(first.size() + second.size());
        key.append(first).append(second);
        return key;
    }
};
