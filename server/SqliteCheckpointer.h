#pragma once

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

struct sqlite3;

namespace social {

// Copies the WAL back into the database file on a thread and a connection
// of its own, so that the writer never pays for it: SQLite would otherwise
// checkpoint inside whichever commit makes the WAL pass 1,000 pages, and that
// commit (with every request grouped into it) would wait for the copy and
// its fsync. Checkpoints are passive: the writer goes on appending meanwhile.
class SqliteCheckpointer {
public:
    // Takes over checkpointing from `writer`'s commits; opens `file` itself.
    SqliteCheckpointer(sqlite3* writer, const std::string& file);
    // Stops the thread after the checkpoint it may be running.
    ~SqliteCheckpointer();
    SqliteCheckpointer(const SqliteCheckpointer&) = delete;
    SqliteCheckpointer& operator=(const SqliteCheckpointer&) = delete;

private:
    static int OnCommit(void* self, sqlite3* db, const char* name, int walPages);
    void Loop();

    sqlite3* m_db = nullptr;
    sqlite3* m_writer = nullptr;
    std::mutex m_mutex;
    std::condition_variable m_wanted;
    bool m_due = false;
    bool m_stopping = false;
    std::thread m_thread;
};

}  // namespace social
