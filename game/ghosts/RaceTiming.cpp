/*
 * Times the kayak down the river and compares it with the ghosts and the best run. Start measures
 * the course first, because the ghosts' progress is built on it, and takes the best splits last,
 * because they may be read from a ghost. While the race runs, FixedUpdate advances the clock and
 * the distance, then lets TimeCheckpoints and FollowGhosts work from the new values. GapOf,
 * LeadGap and ShownSplit only read the results.
 */
#include "game/ghosts/RaceTiming.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "game/ghosts/GhostInitializer.h"
#include "game/ghosts/GhostPlayback.h"
#include "game/kayak/Player.h"
#include "game/kayak/RiverCourse.h"
#include "game/progress/ContinueCheckpoint.h"
#include "game/progress/RaceState.h"
#include "game/save/GameSave.h"

namespace {

// Negative, so it differs from any time on a clock that starts at zero; ShownSplit treats a best
// split below zero as missing.
constexpr float kUntimed = -1.0f;

}  // namespace

float RaceTiming::GhostGap::GapMean() const {
    return gapSteps > 0 ? static_cast<float>(gapSum / static_cast<double>(gapSteps)) : 0.0f;
}

void RaceTiming::Start() {
    MeasureCourse();
    TakeGhosts();
    TakeBestSplits();
}

void RaceTiming::MeasureCourse() {
    if (const RiverCourse* course = RiverCourse::Instance()) {
        m_course = CourseProgress(course->CentreLine);
    }
    for (const ContinueCheckpoint* checkpoint : FindObjectsOfType<ContinueCheckpoint>()) {
        m_checkpoints.push_back(m_course.Along(checkpoint->transform().position()));
    }
    // Sorted down the river, because TimeCheckpoints passes them in order with a single index.
    std::sort(m_checkpoints.begin(), m_checkpoints.end());
    m_splits.assign(m_checkpoints.size(), kUntimed);
}

void RaceTiming::TakeGhosts() {
    const GhostInitializer* initializer = GhostInitializer::Instance();
    if (initializer == nullptr) {
        return;
    }
    m_ghosts.reserve(initializer->Ghosts().size());
    for (const engine::Ref<GhostPlayback>& ghost : initializer->Ghosts()) {
        if (ghost) {
            GhostGap& gap = m_ghosts.emplace_back();
            gap.ghost = ghost;
            gap.kind = ghost->Kind();
            gap.nick = ghost->Nick();
            gap.progress = GhostProgress(ghost->Data().Frames, m_course);
        }
    }
}

// The stored splits of the best run; for a best kept before splits were
// stored, read from its ghost when it races. A stored list that does not
// match the checkpoints (the level changed) is not compared against.
void RaceTiming::TakeBestSplits() {
    if (RaceState::CurrentLevel) {
        m_bestSplits = GameSave::GetLevelGhostSplits(RaceState::CurrentLevel->LeaderboardID);
    }
    // The number of splits is the only test of a match.
    if (m_bestSplits.size() == m_checkpoints.size()) {
        return;
    }
    m_bestSplits.clear();
    const auto own = std::find_if(m_ghosts.begin(), m_ghosts.end(),
                                  [](const GhostGap& ghost) { return ghost.kind == GhostKind::Own; });
    if (own == m_ghosts.end()) {
        return;
    }
    for (float checkpoint : m_checkpoints) {
        // A checkpoint the ghost has no time for still gets an entry, so that both lists keep the
        // same indices.
        m_bestSplits.push_back(own->progress.TimeAt(checkpoint).value_or(kUntimed));
    }
}

void RaceTiming::FixedUpdate() {
    const RaceState* run = RaceState::Current();
    const Player* kayak = Player::Instance();
    if (run == nullptr || kayak == nullptr || run->CurrentState() != RaceState::State::Running) {
        return;
    }
    const float step = engine::Time::deltaTime();
    // The first step has no earlier distance to start from, so the kayak's present place stands in
    // for it.
    const float previousAlong = m_started ? m_along : m_course.Along(kayak->transform().position());
    const float previousTime = m_time;
    m_started = true;
    m_time += step;
    m_along = m_course.Along(kayak->transform().position());
    TimeCheckpoints(previousAlong, previousTime);
    FollowGhosts(step);
}

// Between two steps the kayak is taken to move evenly, so the time at a
// checkpoint is not rounded to the step.
void RaceTiming::TimeCheckpoints(float previousAlong, float previousTime) {
    // A loop, since one step may pass several checkpoints. The index only moves forward, so
    // drifting back over a checkpoint does not time it again.
    while (m_nextCheckpoint < m_checkpoints.size() && m_along >= m_checkpoints[m_nextCheckpoint]) {
        // Going from 99 to 101 metres between 10.00 and 10.02 s, a checkpoint at 100.5 gives f =
        // 0.75 and a split of 10.015 s.
        const float f = engine::Mathf::InverseLerp(previousAlong, m_along, m_checkpoints[m_nextCheckpoint]);
        m_splits[m_nextCheckpoint] = engine::Mathf::Lerp(previousTime, m_time, f);
        m_lastSplit = static_cast<int>(m_nextCheckpoint);
        ++m_nextCheckpoint;
    }
}

void RaceTiming::FollowGhosts(float step) {
    const float maxChange = kGapChangePerSecond * step;
    for (GhostGap& ghost : m_ghosts) {
        const std::optional<float> reached = ghost.progress.TimeAt(m_along);
        if (!reached) {
            // Forgetting the old gap means the next known one is taken whole instead of being
            // eased in from a stale value.
            ghost.gap.reset();
            continue;
        }
        // Positive when the kayak is behind: arriving at 12.0 s where the ghost was at 11.5 s
        // gives 0.5.
        const float gap = m_time - *reached;
        // A known gap moves towards the new one by at most maxChange. If that were 0.1, a gap of
        // 0.5 with a new value of 0.8 would become 0.6.
        ghost.gap =
            ghost.gap ? *ghost.gap + engine::Mathf::Clamp(gap - *ghost.gap, -maxChange, maxChange) : gap;
        // The mean is built from the limited gap, not the raw one.
        ghost.gapSum += *ghost.gap;
        ++ghost.gapSteps;
    }
}

const RaceTiming::GhostGap* RaceTiming::GapOf(const GhostPlayback& ghost) const {
    for (const GhostGap& gap : m_ghosts) {
        if (gap.ghost.Get() == &ghost) {
            return &gap;
        }
    }
    return nullptr;
}

std::optional<float> RaceTiming::LeadGap() const {
    // The first entry follows the initializer's order; its gap may itself be empty.
    return m_ghosts.empty() ? std::nullopt : m_ghosts.front().gap;
}

RaceTiming::Split RaceTiming::ShownSplit() const {
    if (m_lastSplit < 0) {
        return {};
    }
    const auto i = static_cast<std::size_t>(m_lastSplit);
    if (m_time - m_splits[i] > kSplitShownSeconds) {
        return {};
    }
    // The checkpoint number counts from 1, while the index counts from 0.
    Split split{m_lastSplit + 1, m_splits[i], std::nullopt};
    // The best list may be empty, so the index is checked before it is used.
    if (i < m_bestSplits.size() && m_bestSplits[i] >= 0.0f) {
        split.best = m_bestSplits[i];
    }
    return split;
}
