#pragma once

#include <optional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "game/flow/GameManager.h"

class GhostPlayback;
class OnlineSetup;

// Plays one level through the real game flow without a person: once start-up
// has left "Init" and the online setup (if any) is ready, sets the level as
// the current level as the map would, loads its scene, starts the run, lets
// the Autopilot paddle, and notes the result at the finish (or when the run
// takes too long). Before quitting it lets the finish's score submission
// and ghost upload complete. Survives the scene changes it causes.
class AutopilotDirector : public engine::Behaviour {
public:
    // Five minutes of 1/60 s frames, a stuck kayak or a run that never starts.
    static constexpr long long kGiveUpFrames = 5 * 60 * 60;

    struct Result {
        int level = 0;  // 0: the tutorial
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
        // The service passed its start-up check; the level's best time has
        // reached it ("HighscoreSubmittedToServer").
        bool online = false;
        bool submitted = false;

        std::string ToJson() const;
    };

    void Start() override;
    void Update() override;

    // 0 plays the tutorial.
    int m_level = 1;
    // Waited for before the level loads; none: the level loads at once.
    engine::Ref<OnlineSetup> m_online;
    const std::optional<Result>& result() const { return m_result; }

private:
    enum class Phase { WaitingForStartUp, LoadingLevel, Racing, Settling, Done };

    std::string LevelSceneName() const;
    void LoadLevel();
    void StartRace();
    engine::Sequence MeasureGhostDistance(engine::Ref<GhostPlayback> ghost);
    void Finish(bool finished);
    engine::Sequence SettleThenQuit();

    Phase m_phase = Phase::WaitingForStartUp;
    engine::Ref<GameManager> m_previousRun;
    long long m_raceFrames = 0;
    int m_startCoins = 0;
    bool m_ghostRaces = false;
    double m_ghostDistanceSum = 0.0;
    float m_ghostDistanceMax = 0.0f;
    long long m_ghostFrames = 0;
    std::optional<Result> m_result;
};
