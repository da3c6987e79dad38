#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "game/flow/GameManager.h"
#include "game/ghost_data/RaceGhost.h"
#include "game/progress/LevelData.h"

class GhostPlayback;
class LevelLauncher;

// Paddles in every race that runs, without a person: as each level's run
// appears (once a launched level has arrived, when there is one), it puts
// the Autopilot on the kayak, which strokes once the race runs, and notes
// the race's result at the finish (or when the run is gone). Driving the
// game (no script), it also presses the level start popup's start button as
// a player's tap would, gives a race up after too long, and after the first
// race lets the finish's score submission and ghost upload complete, then
// quits. Otherwise a script presses every button, and it races on until the
// game is quit. Survives the scene changes.
class AutopilotDirector : public engine::Behaviour {
public:
    // Five minutes of 1/60 s frames, a stuck kayak or a run that never starts.
    static constexpr long long kGiveUpFrames = 5 * 60 * 60;

    struct Result {
        std::optional<int> level;  // 0: the tutorial; none: no race ran and none was launched
        bool finished = false;
        float time = 0.0f;
        int stars = 0;
        int coins = 0;
        int continues = 0;
        long long frames = 0;
        // A ghost raced along; its distance from the kayak, in metres, as the
        // player saw it in the frames where both raced.
        bool ghost = false;
        float ghostDistanceMean = 0.0f;
        float ghostDistanceMax = 0.0f;
        // Every ghost that raced, the one above first: its name (empty for
        // the own best), its kind and its mean live gap in seconds
        // (negative: the kayak was ahead of it on average).
        struct Ghost {
            std::string name;
            GhostKind kind = GhostKind::Own;
            float gapMean = 0.0f;
        };
        std::vector<Ghost> ghosts;
        // The service passed its start-up check; the level's best time has
        // reached it ("HighscoreSubmittedToServer").
        bool online = false;
        bool submitted = false;

        std::string ToJson() const;

    private:
        std::string GhostsToJson() const;
    };

    void Start() override;
    void Update() override;

    // The launched level, waited for before any race; none: the first run that appears.
    engine::Ref<LevelLauncher> m_launch;
    // No script drives the game: press the start, give up, quit after the first race.
    bool m_drivesTheGame = true;

    // The last race that started, as it stands (a race still on is not
    // finished); without one, the launched level, not finished.
    Result Report() const;

private:
    enum class Phase { WaitingForRace, Racing, Settling };

    // What is known of the race under way.
    struct Race {
        int serial = 0;
        std::optional<int> level;
        engine::Ref<LevelData> levelData;  // none in the tutorial
        bool started = false;
        long long frames = 0;
        float time = 0.0f;
        int startCoins = 0;
        bool ghost = false;
        double ghostDistanceSum = 0.0;
        float ghostDistanceMax = 0.0f;
        long long ghostFrames = 0;
    };

    bool LaunchPending();
    bool NewRunAppeared() const;
    void TakeOn(GameManager& run);
    void BeginRace();
    void FollowRace();
    void EndRace(bool finished);
    static Result Measure(const Race& race, bool finished);
    static std::vector<Result::Ghost> MeasureGhostGaps();
    engine::Sequence MeasureGhostDistance(int serial, engine::Ref<GhostPlayback> ghost);
    void SettleThenQuit();
    engine::Sequence Settle();

    Phase m_phase = Phase::WaitingForRace;
    std::optional<int> m_launchedLevel;
    engine::Ref<GameManager> m_run;  // the run last taken on
    int m_races = 0;
    Race m_race;
    // The last race that ended, and its level, whose submission is read when reported.
    std::optional<Result> m_result;
    engine::Ref<LevelData> m_resultLevel;
};
