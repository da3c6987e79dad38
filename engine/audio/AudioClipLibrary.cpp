/*
 * Turns named makers into clips on one background thread and hands the results to the main thread
 * in batches. Make marks a name Pending and queues the job; RunJobs takes jobs in order and puts
 * each result, null included, into m_finished; Collect publishes the batch, and from then on Find
 * and StateOf show it. The mutex guards the two queues and m_busy, while the tables of states and
 * clips need no lock because the worker stays away from them.
 */
#include "engine/audio/AudioClipLibrary.h"

#include <sys/resource.h>
#include <unistd.h>

#include <exception>

#include "engine/core/Log.h"

namespace engine {

namespace {

constexpr int kWorkerNiceness = 10;

}  // namespace

AudioClipLibrary& AudioClipLibrary::Shared() {
    static AudioClipLibrary library;
    return library;
}

void AudioClipLibrary::Make(std::string name, Maker maker) {
    if (m_states.contains(name)) {
        return;
    }
    // The name is copied here because the job below moves it away.
    m_states.emplace(name, State::Pending);
    {
        std::lock_guard lock(m_mutex);
        m_jobs.push_back({std::move(name), std::move(maker)});
    }
    // The thread starts with the first job, so a library that is asked for nothing runs none.
    if (!m_worker.joinable()) {
        m_worker = std::jthread([this](std::stop_token stop) { RunJobs(stop); });
    }
    m_changed.notify_all();
}

std::shared_ptr<const AudioClip> AudioClipLibrary::Find(std::string_view name) const {
    auto found = m_clips.find(name);
    return found != m_clips.end() ? found->second : nullptr;
}

AudioClipLibrary::State AudioClipLibrary::StateOf(std::string_view name) const {
    auto found = m_states.find(name);
    return found != m_states.end() ? found->second : State::Unknown;
}

void AudioClipLibrary::Collect() {
    std::vector<Finished> finished;
    {
        std::lock_guard lock(m_mutex);
        if (m_finished.empty()) {
            return;
        }
        // Swapping keeps the lock short: publishing and its logging do not hold up the worker.
        finished.swap(m_finished);
    }
    for (Finished& clip : finished) {
        Publish(std::move(clip));
    }
}

void AudioClipLibrary::WaitUntilIdle() {
    {
        std::unique_lock lock(m_mutex);
        // An empty queue is not enough, since the job in the making has already left it; m_busy
        // covers that job until its result is in m_finished.
        m_changed.wait(lock, [this] { return m_jobs.empty() && !m_busy; });
    }
    Collect();
}

void AudioClipLibrary::Publish(Finished finished) {
    if (finished.clip == nullptr) {
        Log::Warning("Sound '" + finished.name + "' could not be made; it stays silent");
        m_states[finished.name] = State::Failed;
        return;
    }
    m_states[finished.name] = State::Ready;
    m_clips[finished.name] = std::move(finished.clip);
}

// A maker that throws counts as one that failed, so bad data never ends the
// game. The worker runs below the frame's priority, so on a machine with few
// cores a song being rendered gives way to the game.
void AudioClipLibrary::RunJobs(std::stop_token stop) {
    // On Linux this call with a thread id changes that one thread and not the whole process.
    setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), kWorkerNiceness);
    std::unique_lock lock(m_mutex);
    while (true) {
        m_changed.wait(lock, stop, [this] { return !m_jobs.empty(); });
        // A stop ends the wait even with jobs queued; those are dropped unmade.
        if (stop.stop_requested()) {
            return;
        }
        Job job = std::move(m_jobs.front());
        m_jobs.pop_front();
        m_busy = true;
        lock.unlock();
        std::shared_ptr<const AudioClip> clip;
        try {
            clip = job.maker(stop);
        } catch (const std::exception&) {
            clip = nullptr;
        }
        lock.lock();
        m_finished.push_back({std::move(job.name), std::move(clip)});
        m_busy = false;
        m_changed.notify_all();
    }
}

}  // namespace engine
