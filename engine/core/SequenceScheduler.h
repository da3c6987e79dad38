#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

#include "engine/core/Sequence.h"

namespace engine {

class Component;

// One started sequence. Records live in a slab and are reused; a record's
// generation changes every time it is released, so stale handles and stale
// wait-list entries are recognised without searching.
struct SequenceTask {
    enum class Wait { None, Frame, GameTime, RealTime, Until, PhysicsStep, EndOfFrame, Nested };

    Sequence::Handle coroutine;
    class SequenceScheduler* scheduler = nullptr;
    Component* owner = nullptr;
    uint32_t generation = 0;
    Wait wait = Wait::None;
    uint64_t afterFrame = 0;  // frame waits resume only in a later frame
    uint64_t afterStep = 0;   // step waits resume only after a later step
    double wakeTime = 0.0;    // game or real seconds
    std::function<bool()> until;
    SequenceTask* parent = nullptr;  // the sequence awaiting this one
    SequenceTask* child = nullptr;   // the nested sequence this one awaits
    SequenceTask* ownerPrev = nullptr;
    SequenceTask* ownerNext = nullptr;
    bool running = false;
    bool cancelled = false;
};

// Runs the engine's step sequences. Main thread only. Owns every started
// coroutine frame and destroys it when the sequence ends, is stopped, or its
// owner is deactivated or destroyed. Frames are destroyed only from here and
// never while they are executing: a sequence stopped from inside itself runs
// on to its next suspension point and is then dropped.
class SequenceScheduler {
public:
    SequenceScheduler() = default;
    SequenceScheduler(const SequenceScheduler&) = delete;
    SequenceScheduler& operator=(const SequenceScheduler&) = delete;
    ~SequenceScheduler();

    SequenceHandle Start(Component& owner, Sequence sequence);
    void Stop(SequenceHandle handle);
    void StopAllOwnedBy(Component& owner);

    // Frame phases (called by the loop).
    void ResumeFrameWaiters();
    void ResumePhysicsStepWaiters();
    void ResumeEndOfFrameWaiters();

    // Suspension points (called by the awaitables).
    void WaitFrames(SequenceTask& task);
    void WaitGameTime(SequenceTask& task, float seconds);
    void WaitRealTime(SequenceTask& task, float seconds);
    void WaitUntil(SequenceTask& task, std::function<bool()> predicate);
    void WaitPhysicsStep(SequenceTask& task);
    void WaitEndOfFrame(SequenceTask& task);
    // Starts `child` nested in `parent`; true when the parent must suspend
    // (the child did not finish in its first step).
    bool StartNested(SequenceTask& parent, Sequence::Handle child);

    size_t RunningCount() const { return m_running; }

private:
    struct Entry {
        SequenceTask* task;
        uint32_t generation;
    };

    enum class Outcome { Suspended, Finished, Failed, Cancelled };

    SequenceTask& Allocate(Component& owner, Sequence::Handle coroutine);
    void Release(SequenceTask& task);
    Outcome Resume(SequenceTask& task);
    void Cancel(SequenceTask& task);
    void Enqueue(std::vector<Entry>& list, SequenceTask& task, SequenceTask::Wait wait);
    bool IsReady(SequenceTask& task);
    void ReportException(SequenceTask& task, std::exception_ptr exception) const;
    static bool IsCurrent(const Entry& entry) { return entry.task->generation == entry.generation; }

    std::deque<SequenceTask> m_slab;
    std::vector<SequenceTask*> m_free;
    std::vector<Entry> m_frameWaiters;
    std::vector<Entry> m_stepWaiters;
    std::vector<Entry> m_endOfFrameWaiters;
    std::vector<Entry> m_walk;  // reused scratch list for the phase being resumed
    size_t m_running = 0;
};

}  // namespace engine
