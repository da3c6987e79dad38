#pragma once

#include <string>

#include "engine/core/Component.h"

class GhostData;

// One level of the catalogue: its number, the identifier its times,
// leaderboards and ghosts are stored under, and its star times. Its static
// operations keep the player's progress through the levels.
class LevelData : public engine::Component {
public:
    int Index = 0;  // 1 for the first level; also in the scene name "Level" + Index
    std::string LeaderboardID;
    // Seconds; StarLimit1 is the most generous, StarLimit3 the strictest.
    float StarLimit1 = 0.0f;
    float StarLimit2 = 0.0f;
    float StarLimit3 = 0.0f;
    // Total stars needed to enter; written by the map from its star gates,
    // never stored.
    int StarRequirement = 0;

    // Stars a time earns: 3 at or under StarLimit3, 2 at or under StarLimit2,
    // 1 at or under StarLimit1; no time (0 or less) earns none.
    int StarsFor(float seconds) const {
        if (seconds <= 0.0f) {
            return 0;
        }
        return seconds <= StarLimit3 ? 3 : seconds <= StarLimit2 ? 2 : seconds <= StarLimit1 ? 1 : 0;
    }
    // The stars of the player's stored best time, read afresh.
    int Stars() const;

    static void SaveLevelCompleted(const LevelData& level);
    static bool IsLevelCompleted(const LevelData& level);
    // Once per finished run, with the run time in seconds: marks the level
    // completed and keeps the time when it is the first or a better one.
    static void SaveLevelScore(const LevelData& level, float seconds);

    // The furthest level the map has unlocked, the first on a fresh install;
    // nullptr only when there are no levels.
    static LevelData* GetLastUnlockedLevel();
    // Moves the map's unlock one level further, never past the last level.
    static void UnlockNextInMap();
    // After a run: the last unlocked level is completed and the level after it
    // exists and its star requirement is met.
    static bool HasNewLevelUnlocked();
    // Locked while its predecessor is not completed or it lies more than one
    // level past the last unlocked one. Star requirements, and the first
    // level being always open, are the map's to apply on top.
    static bool IsLevelLocked(const LevelData& level);

    // Seconds since the scene was loaded at the last fetch of this level's
    // online leaderboard; 0 = never. In memory only.
    float LeaderboardRefreshTimeStamp() const { return m_refreshTimeStamp; }
    void SetRefreshTimeStamp(float time) { m_refreshTimeStamp = time; }

    // Keeps `ghost` as this level's local ghost when the run now ending beats
    // the stored best (or there is none). Must run before the run's score is
    // saved, so that it compares with the previous best.
    void SetLocalGhostData(const GhostData& ghost);

private:
    float m_refreshTimeStamp = 0.0f;
};
