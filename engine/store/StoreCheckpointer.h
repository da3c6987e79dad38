#pragma once

#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>

struct sqlite3;

namespace engine {

// Folds a settings file's write-ahead log back into the file on a thread of
// its own, through a connection of its own, so that a commit on the main
// thread never waits for the fold (and its flush to disk). The commit that
// leaves the log long asks for a fold; asks made while one runs count once.
// A fold that fails (the tool holding the file) is tried again at the next ask.
class StoreCheckpointer {
public:
    explicit StoreCheckpointer(std::filesystem::path file);
    // Lets a fold under way finish, then stops the thread.
    ~StoreCheckpointer();
    StoreCheckpointer(const StoreCheckpointer&) = delete;
    StoreCheckpointer& operator=(const StoreCheckpointer&) = delete;

    void Request();
    // Folds done so far, for tests and benchmarks.
    int folds() const;

private:
    void Run();
    static void Fold(sqlite3* db);

    const std::filesystem::path m_file;
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_requested = false;
    bool m_stopping = false;
    int m_folds = 0;
    std::thread m_thread;  // last, so it starts once the rest is ready
};

}  // namespace engine
