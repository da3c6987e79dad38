#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SingletonBehaviour.h"
#include "game/ghost_data/RaceGhost.h"
#include "game/ghosts/GhostProgress.h"
#include "game/kayak/CourseProgress.h"

class GhostPlayback;

// The run timed against the course and its ghosts, once per physics step
// while the race runs: how far down the river the kayak is, the live gap to
// each ghost, and the race time at each checkpoint (the splits) beside the
// best run's. One per level scene, made by the ghost initializer; everything
// it needs is built at its first frame, so a step allocates nothing. It only
// reads the kayak and the ghosts' recordings: it never changes the race.
//
// Its clock is the sum of the physics steps raced, as the recorder times its
// frames, so a run raced beside its own recording has no gap at all.
class RaceTiming : public engine::SingletonBehaviour<RaceTiming> {
public:
    // Seconds of gap gained or lost per second raced, at most: a ghost's
    // recording with a hole in it moves the gap smoothly, never by a leap.
    static constexpr float kGapChangePerSecond = 1.0f;
    // How long the HUD shows a split after its checkpoint, in race seconds.
    static constexpr float kSplitShownSeconds = 2.0f;

    // One ghost of the race and how the kayak stands against it.
    struct GhostGap {
        engine::Ref<GhostPlayback> ghost;
        GhostKind kind = GhostKind::Own;
        std::string nick;
        GhostProgress progress;
        // Seconds: negative ahead of the ghost, positive behind; none where
        // its recording does not tell (before its first frame, beyond where
        // it got).
        std::optional<float> gap;
        double gapSum = 0.0;
        long long gapSteps = 0;

        // Over the steps where the gap was known; 0 when it never was.
        float GapMean() const;
    };

    // The checkpoint just passed: its number in course order (0: none) and
    // the run's time there against the best run's (none when the best has no
    // time there).
    struct Split {
        int checkpoint = 0;
        float time = 0.0f;
        std::optional<float> best;
    };

    void Start() override;
    void FixedUpdate() override;

    // Race seconds, summed from the physics steps raced.
    float RaceTime() const { return m_time; }
    // In the initializer's order: the ghost of the run (Replay::Ghost, or
    // whichever leads the field) first.
    const std::vector<GhostGap>& Ghosts() const { return m_ghosts; }
    const GhostGap* GapOf(const GhostPlayback& ghost) const;
    // The gap to the ghost of the run; none without a ghost or where unknown.
    std::optional<float> LeadGap() const;

    // The run's and the best run's race time at each checkpoint, in course
    // order; negative where there is none. The best's are empty without a
    // best run.
    const std::vector<float>& Splits() const { return m_splits; }
    const std::vector<float>& BestSplits() const { return m_bestSplits; }
    // The last checkpoint passed while it is still to be shown (for
    // kSplitShownSeconds); checkpoint 0 otherwise.
    Split ShownSplit() const;

private:
    void MeasureCourse();
    void TakeGhosts();
    void TakeBestSplits();
    void TimeCheckpoints(float previousAlong, float previousTime);
    void FollowGhosts(float step);

    CourseProgress m_course;
    std::vector<GhostGap> m_ghosts;
    std::vector<float> m_checkpoints;  // metres down the river, in course order
    std::vector<float> m_splits;
    std::vector<float> m_bestSplits;
    std::size_t m_nextCheckpoint = 0;
    int m_lastSplit = -1;
    float m_time = 0.0f;
    float m_along = 0.0f;  // metres down the river the kayak is
    bool m_started = false;
};
