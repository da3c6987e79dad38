/*
 * Runs sequences as tasks: Start takes over a coroutine and resumes it until it awaits something,
 * and the awaitables at the end of the file put the task on a waiting list. The three
 * Resume...Waiters methods, called at their points of the frame, continue the tasks that are due.
 * A nested sequence is a task of its own, linked to its parent, which goes on when the child
 * finishes. Finished or cancelled tasks are recycled, and a generation number tells old handles
 * and list entries from the new use.
 */
#include "engine/core/SequenceScheduler.h"

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/TypeName.h"

namespace engine {

SequenceScheduler::~SequenceScheduler() {
    for (SequenceTask& task : m_slab) {
        // Tasks on the free list have an empty handle; only sequences still suspended have a frame
        // left to destroy.
        if (task.coroutine) {
            task.coroutine.destroy();
        }
    }
}

SequenceHandle SequenceScheduler::Start(Component& owner, Sequence sequence) {
    // From here the frame belongs to this function, so the refusal below has to destroy it itself.
    Sequence::Handle coroutine = sequence.Release();
    if (!coroutine) {
        return {};
    }
    if (owner.IsDestroyRequested() || !owner.gameObject().activeInHierarchy()) {
        Log::Error("Cannot start a sequence on '" + owner.name() + "' (" + TypeName(owner) +
                   "): the object is inactive or destroyed; start it from OnEnable or Start instead");
        coroutine.destroy();
        return {};
    }
    SequenceTask& task = Allocate(owner, coroutine);
    // Taken before the first step, which may already finish the sequence. If the generation is 4
    // here, Release makes it 5 and the returned handle is stale, so Stop ignores it.
    SequenceHandle handle{&task, task.generation};
    Resume(task);
    return handle;
}

void SequenceScheduler::Stop(SequenceHandle handle) {
    if (handle.task != nullptr && handle.task->generation == handle.generation) {
        Cancel(*handle.task);
    }
}

void SequenceScheduler::StopAllOwnedBy(Component& owner) {
    // Cancel unlinks the task (or leaves it linked but cancelled while it
    // runs), so walk with a saved successor.
    for (SequenceTask* task = owner.m_sequences; task != nullptr;) {
        SequenceTask* next = task->ownerNext;
        if (!task->cancelled) {
            Cancel(*task);
        }
        task = next;
    }
}

void SequenceScheduler::ResumeFrameWaiters() {
    // Tasks that wait again while being resumed land in the emptied list and are not looked at
    // until the next call.
    m_walk.swap(m_frameWaiters);
    for (const Entry& entry : m_walk) {
        if (!IsCurrent(entry)) {
            continue;
        }
        if (IsReady(*entry.task)) {
            Resume(*entry.task);
        } else if (IsCurrent(entry)) {
            // Checked again because IsReady cancels a task whose predicate throws, and that slot
            // must not be queued.
            m_frameWaiters.push_back(entry);
        }
    }
    m_walk.clear();
}

void SequenceScheduler::ResumePhysicsStepWaiters() {
    m_walk.swap(m_stepWaiters);
    for (const Entry& entry : m_walk) {
        if (!IsCurrent(entry)) {
            continue;
        }
        // A wait begun at step count 7 ends once the count is 8 or more.
        if (Time::s_state.fixedStepCount > entry.task->afterStep) {
            Resume(*entry.task);
        } else {
            m_stepWaiters.push_back(entry);
        }
    }
    m_walk.clear();
}

void SequenceScheduler::ResumeEndOfFrameWaiters() {
    m_walk.swap(m_endOfFrameWaiters);
    for (const Entry& entry : m_walk) {
        // There is no readiness test: being queued is enough, and a sequence that awaits the end
        // of frame again waits for the next call.
        if (IsCurrent(entry)) {
            Resume(*entry.task);
        }
    }
    m_walk.clear();
}

void SequenceScheduler::WaitFrames(SequenceTask& task) {
    Enqueue(m_frameWaiters, task, SequenceTask::Wait::Frame);
}

void SequenceScheduler::WaitGameTime(SequenceTask& task, float seconds) {
    // The deadline is fixed when the wait begins: 1.5 seconds awaited at time 10 gives 11.5, and
    // the first check at or past that resumes the task.
    task.wakeTime = Time::s_state.time + seconds;
    Enqueue(m_frameWaiters, task, SequenceTask::Wait::GameTime);
}

void SequenceScheduler::WaitRealTime(SequenceTask& task, float seconds) {
    task.wakeTime = Time::s_state.unscaledTime + seconds;
    Enqueue(m_frameWaiters, task, SequenceTask::Wait::RealTime);
}

void SequenceScheduler::WaitUntil(SequenceTask& task, std::function<bool()> predicate) {
    task.until = std::move(predicate);
    Enqueue(m_frameWaiters, task, SequenceTask::Wait::Until);
}

void SequenceScheduler::WaitPhysicsStep(SequenceTask& task) {
    task.afterStep = Time::s_state.fixedStepCount;
    Enqueue(m_stepWaiters, task, SequenceTask::Wait::PhysicsStep);
}

void SequenceScheduler::WaitEndOfFrame(SequenceTask& task) {
    Enqueue(m_endOfFrameWaiters, task, SequenceTask::Wait::EndOfFrame);
}

// The result goes back to the coroutine as await_suspend's: true leaves the parent suspended,
// false lets it continue at once.
bool SequenceScheduler::StartNested(SequenceTask& parent, Sequence::Handle child) {
    if (parent.cancelled) {
        // The child never became a task, so nobody else would destroy its frame. The parent stays
        // suspended for Resume to release.
        child.destroy();
        return true;
    }
    SequenceTask& task = Allocate(*parent.owner, child);
    task.parent = &parent;
    parent.child = &task;
    parent.wait = SequenceTask::Wait::Nested;
    switch (Resume(task)) {
        case Outcome::Suspended:
            return true;
        case Outcome::Failed:
            // The parent is still inside its own Resume, so this only flags it; it is released
            // once it has suspended.
            Cancel(parent);
            return true;
        default:
            parent.wait = SequenceTask::Wait::None;
            // The child is over, so the parent continues without suspending, unless it was itself
            // stopped during the child's first step.
            return parent.cancelled;
    }
}

SequenceTask& SequenceScheduler::Allocate(Component& owner, Sequence::Handle coroutine) {
    SequenceTask* task;
    if (m_free.empty()) {
        task = &m_slab.emplace_back();
    } else {
        task = m_free.back();
        m_free.pop_back();
    }
    // The generation is left out of this reset on purpose: it must keep its value for old handles
    // to be recognised.
    task->coroutine = coroutine;
    task->scheduler = this;
    task->owner = &owner;
    task->wait = SequenceTask::Wait::None;
    task->parent = nullptr;
    task->child = nullptr;
    task->running = false;
    task->cancelled = false;
    task->ownerPrev = nullptr;
    // New tasks go to the head of the owner's list, so a nested task comes before its parent
    // there.
    task->ownerNext = owner.m_sequences;
    if (owner.m_sequences != nullptr) {
        owner.m_sequences->ownerPrev = task;
    }
    owner.m_sequences = task;
    // Awaitables find their task, and through it the scheduler, by this pointer, so it must be set
    // before the first resume.
    coroutine.promise().task = task;
    ++m_running;
    return *task;
}

// The coroutine must be suspended, and the owner must still exist, because its list head may be
// rewritten.
void SequenceScheduler::Release(SequenceTask& task) {
    if (task.ownerPrev != nullptr) {
        task.ownerPrev->ownerNext = task.ownerNext;
    } else {
        task.owner->m_sequences = task.ownerNext;
    }
    if (task.ownerNext != nullptr) {
        task.ownerNext->ownerPrev = task.ownerPrev;
    }
    if (task.parent != nullptr && task.parent->child == &task) {
        task.parent->child = nullptr;
    }
    task.coroutine.destroy();
    task.coroutine = {};
    task.until = nullptr;
    task.owner = nullptr;
    task.parent = nullptr;
    task.child = nullptr;
    // Makes handles and list entries made for this use stale before the slot is handed out again.
    ++task.generation;
    --m_running;
    m_free.push_back(&task);
}

SequenceScheduler::Outcome SequenceScheduler::Resume(SequenceTask& task) {
    task.wait = SequenceTask::Wait::None;
    task.running = true;
    task.coroutine.resume();
    task.running = false;

    if (task.cancelled) {
        // Stopped during its own step. Cancel could not destroy a running frame, but it is
        // suspended now.
        Release(task);
        return Outcome::Cancelled;
    }
    if (!task.coroutine.done()) {
        return Outcome::Suspended;  // an awaitable has queued it
    }
    // Copied out, like the parent pointer below, because Release destroys the promise and clears
    // the links.
    std::exception_ptr exception = task.coroutine.promise().exception;
    if (exception) {
        ReportException(task, exception);
    }
    SequenceTask* parent = task.parent;
    Release(task);
    // A running parent started us nested in its await and reads the outcome
    // itself; a waiting parent goes on (or ends with us on failure).
    if (parent != nullptr && !parent->running) {
        if (exception) {
            Cancel(*parent);
        } else {
            Resume(*parent);
        }
    }
    return exception ? Outcome::Failed : Outcome::Finished;
}

void SequenceScheduler::Cancel(SequenceTask& task) {
    if (task.child != nullptr) {
        // Cut first, so that a child still running does not resume this task when it ends.
        task.child->parent = nullptr;
        Cancel(*task.child);
    }
    if (task.running) {
        // Destroying a coroutine that is not suspended is undefined behaviour, so a running one is
        // flagged and left to Resume.
        task.cancelled = true;
        return;
    }
    Release(task);
}

void SequenceScheduler::Enqueue(std::vector<Entry>& list, SequenceTask& task, SequenceTask::Wait wait) {
    if (task.cancelled) {
        return;  // stopped while running; Resume drops it once it has suspended
    }
    task.wait = wait;
    // Lets IsReady refuse the task for the rest of this frame.
    task.afterFrame = Time::s_state.frameCount;
    list.push_back({&task, task.generation});
}

// A predicate that throws ends its sequence (logged) instead of the frame.
bool SequenceScheduler::IsReady(SequenceTask& task) {
    // Comes before the other conditions, so even a wait of 0 seconds lasts a frame: queued in
    // frame 120, a task is looked at from 121 on.
    if (Time::s_state.frameCount <= task.afterFrame) {
        return false;
    }
    switch (task.wait) {
        case SequenceTask::Wait::GameTime:
            return Time::s_state.time >= task.wakeTime;
        case SequenceTask::Wait::RealTime:
            return Time::s_state.unscaledTime >= task.wakeTime;
        case SequenceTask::Wait::Until:
            try {
                return task.until();
            } catch (...) {
                ReportException(task, std::current_exception());
                // The task is not running here, so it is released at once; the caller must not
                // touch it without checking its entry.
                Cancel(task);
                return false;
            }
        default:
            return true;
    }
}

void SequenceScheduler::ReportException(SequenceTask& task, std::exception_ptr exception) const {
    std::string what = "unknown exception";
    try {
        std::rethrow_exception(exception);
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
    }
    // Reads the owner, so it has to be called before Release clears it.
    Log::Error("Exception in a sequence of '" + task.owner->name() + "' (" + TypeName(*task.owner) +
               "): " + what);
}

bool Sequence::NestedAwaiter::await_suspend(Handle parent) {
    SequenceTask& task = *parent.promise().task;
    // Passes ownership of the child's frame to the scheduler.
    return task.scheduler->StartNested(task, child);
}

void WaitSeconds::await_suspend(Sequence::Handle handle) const {
    // The task pointer is set when the scheduler takes the sequence; the other awaitables depend
    // on it as well.
    SequenceTask& task = *handle.promise().task;
    task.scheduler->WaitGameTime(task, seconds);
}

void WaitSecondsRealtime::await_suspend(Sequence::Handle handle) const {
    SequenceTask& task = *handle.promise().task;
    task.scheduler->WaitRealTime(task, seconds);
}

void NextFrame::await_suspend(Sequence::Handle handle) const {
    SequenceTask& task = *handle.promise().task;
    task.scheduler->WaitFrames(task);
}

void NextPhysicsStep::await_suspend(Sequence::Handle handle) const {
    SequenceTask& task = *handle.promise().task;
    task.scheduler->WaitPhysicsStep(task);
}

void EndOfFrame::await_suspend(Sequence::Handle handle) const {
    SequenceTask& task = *handle.promise().task;
    task.scheduler->WaitEndOfFrame(task);
}

bool WaitUntil::await_ready() const {
    // Runs inside the coroutine, so a throw here surfaces at the co_await, where the sequence can
    // catch it; later checks run in IsReady, which ends the sequence instead.
    return predicate();
}

void WaitUntil::await_suspend(Sequence::Handle handle) {
    SequenceTask& task = *handle.promise().task;
    task.scheduler->WaitUntil(task, std::move(predicate));
}

}  // namespace engine
