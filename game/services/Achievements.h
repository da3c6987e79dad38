#pragma once

class LevelData;

// What the game's flows report to the achievement service, each unlocking
// (100 %) through AchievementManager. Repeats are sent again: the service
// ignores them.
class Achievements {
public:
    static constexpr double kUnlocked = 100.0;  // percent

    // After the score of a level (not the tutorial) is saved: levels 1, 5,
    // 10 and 15 each have an achievement, the others none.
    static void OnLevelFinished(const LevelData& levelData);
    // The map's menu song was listened to, once per visit of the map.
    static void OnMenuSongListened();
    // A friend was added: counts the friends (stored) and reports Friendly.
    static void OnAddFriend();
    static void OnBobbinPlay();
};
