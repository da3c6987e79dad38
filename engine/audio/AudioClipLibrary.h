#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <stop_token>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

// The game's clips by name, made on one worker thread so that synthesis and
// song rendering never hold up a frame.
//
// Who owns what when: a maker runs on the worker and owns what it makes until
// it returns; the finished clip goes into one queue guarded by the mutex, and
// only Collect (main thread, called by the audio system every frame) moves it
// into the table that Find reads. Find, Make and Collect are main-thread
// calls; the worker touches nothing but its job queue and the finished queue.
class AudioClipLibrary {
public:
    // Returns the clip, or nullptr when it cannot be made. `stop` is raised
    // when the process ends, so a long maker can give up early.
    using Maker = std::function<std::shared_ptr<const AudioClip>(std::stop_token stop)>;
    enum class State { Unknown, Pending, Ready, Failed };

    // The library of the process.
    static AudioClipLibrary& Shared();

    AudioClipLibrary() = default;
    AudioClipLibrary(const AudioClipLibrary&) = delete;
    AudioClipLibrary& operator=(const AudioClipLibrary&) = delete;

    // Queues `maker` for `name`; a name already known keeps what it has.
    void Make(std::string name, Maker maker);
    // nullptr unless the clip is made and collected.
    std::shared_ptr<const AudioClip> Find(std::string_view name) const;
    State StateOf(std::string_view name) const;
    // Publishes the clips finished since the last call. A failed maker is
    // logged once, by name, here.
    void Collect();
    // Blocks until every queued maker has finished, then collects: for tests
    // and tools, never for a frame.
    void WaitUntilIdle();

private:
    struct Job {
        std::string name;
        Maker maker;
    };
    struct Finished {
        std::string name;
        std::shared_ptr<const AudioClip> clip;
    };

    void RunJobs(std::stop_token stop);
    void Publish(Finished finished);

    std::map<std::string, State, std::less<>> m_states;
    std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> m_clips;

    std::mutex m_mutex;
    std::condition_variable_any m_changed;
    std::deque<Job> m_jobs;
    std::vector<Finished> m_finished;
    bool m_busy = false;
    std::jthread m_worker;  // last: stopped and joined before the queues go
};

}  // namespace engine
