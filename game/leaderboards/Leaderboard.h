#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/Json.h"
#include "game/leaderboards/LeaderboardPlayerData.h"
#include "game/social/Error.h"

// One level's leaderboard rows, and the local player's own best times. A time
// is float seconds; a score is whole hundredths of a second, as the store and
// the service keep it. Neither counts as a time when it is 0 or less.
//
// Every leaderboard the game shows has the local player's row merged in from
// the best time on the device, so the player sees their own place even before
// the service knows the time.
class Leaderboard {
public:
    enum class Type { Global = 0, Friends = 1 };

    using OnSuccess = std::function<void(const Leaderboard& leaderboard, Type type)>;
    using OnFailed = std::function<void(const QuillSocial::Error& error, Type type)>;

    // Rows asked of the service per leaderboard, fastest first.
    static constexpr int kRowsRequested = 25;

    Leaderboard() = default;
    // Copies the rows.
    Leaderboard(std::string id, std::span<const LeaderboardPlayerData> data);
    // Keeps the list itself.
    Leaderboard(std::string id, std::vector<LeaderboardPlayerData>&& data);

    // Hundredths, truncated toward zero; clamped to the int range, and 0 for
    // something that is not a number.
    static int ConvertTimeToScore(float time);
    static float ConvertScoreToTime(int score);
    static bool IsValidScore(float score);

    // The stored best time of the level in seconds; -0.01 when there is none.
    static float GetPlayerHighscore(std::string_view leaderboardID);
    // Keeps `seconds` as the level's best when it is the first time or a
    // strictly better one, and, once the player has a name, submits it; the
    // answer marks whether the service holds it. Equal or slower runs change
    // nothing.
    static void SaveData(std::string_view leaderboardID, float seconds);
    // Whether the service accepted the level's stored best; false for a level
    // never submitted.
    static bool IsSubmittedToServer(std::string_view leaderboardID);
    static void SetSubmittedToServer(std::string_view leaderboardID, bool submitted);
    // Sends `score` as the level's best. The answer sets the level's
    // submitted flag, then reaches the matching callback, if any.
    static void SubmitToServer(const std::string& leaderboardID, int score, std::function<void()> onAccepted,
                               std::function<void(const QuillSocial::Error&)> onRefused);

    // Asks the service for the level's rows of `type`; a good answer is
    // cached and handed on merged, an error is handed on as it came. An
    // unknown type asks nothing and calls nothing.
    static void FromAPI(const std::string& leaderboardID, Type type, OnSuccess onSuccess, OnFailed onFailed);
    // The last good answer of that type, merged; none when there is none.
    static std::optional<Leaderboard> FromCache(std::string_view leaderboardID, Type type);
    // The level's built-in offline rows, merged; no rows at all for a level
    // without offline rows.
    static Leaderboard FromDummy(std::string_view leaderboardID);

    std::string ID;                           // the level's LeaderboardID
    int PlayerRank = 0;                       // the service's rank of the local player; 0 when it gave none
    std::vector<LeaderboardPlayerData> Data;  // rows in display order

private:
    static void PopulateCacheData(std::string_view leaderboard, const engine::Json& json, Type type);
    static void Received(const std::string& leaderboardID, Type type, const engine::Json& answer,
                         const OnSuccess& onSuccess);
    static void KeepBestKnownToService(std::string_view leaderboardID, const engine::Json& answer);
    static Leaderboard FromJSON(std::string_view leaderboardID, const engine::Json& json);
    static Leaderboard SortDataWithPlayer(const Leaderboard& lb);
};
