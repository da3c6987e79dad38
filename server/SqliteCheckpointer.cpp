/*
 * Moves SQLite's write-ahead log into the database file on a thread and connection of its own, so
 * that the writer's commits don't do that work. After a commit on the writer's connection OnCommit
 * looks at the log's length and, if it is long enough, sets a flag that wakes Loop. The mutex
 * guards only the two flags and is released during the checkpoint.
 */
#include "server/SqliteCheckpointer.h"

#include <sqlite3.h>

#include "server/ServiceLog.h"
#include "server/Store.h"

namespace social {

namespace {

// SQLite's own threshold for its automatic checkpoint.
constexpr int kCheckpointPages = 1000;

}  // namespace

SqliteCheckpointer::SqliteCheckpointer(sqlite3* writer, const std::string& file) : m_writer(writer) {
    if (sqlite3_open_v2(file.c_str(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) !=
        SQLITE_OK) {
        // A failed open usually still yields a handle that holds the message and must be closed;
        // it is null only when memory ran out.
        const std::string reason = m_db != nullptr ? sqlite3_errmsg(m_db) : "out of memory";
        sqlite3_close(m_db);
        throw StoreError("Cannot open the database " + file + " for checkpoints: " + reason);
    }
    sqlite3_busy_timeout(m_db, 5000);
    // Replaces the writer's automatic checkpoint.
    sqlite3_wal_hook(m_writer, &SqliteCheckpointer::OnCommit, this);
    m_thread = std::thread([this] { Loop(); });
}

SqliteCheckpointer::~SqliteCheckpointer() {
    // Unhooked first, so that no later commit calls into an object being destroyed.
    sqlite3_wal_hook(m_writer, nullptr, nullptr);
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wanted.notify_one();
    m_thread.join();
    sqlite3_close(m_db);
}

int SqliteCheckpointer::OnCommit(void* self, sqlite3*, const char*, int walPages) {
    // A log of 999 pages is left alone; one of 1000 wakes the thread.
    if (walPages >= kCheckpointPages) {
        auto* checkpointer = static_cast<SqliteCheckpointer*>(self);
        {
            std::lock_guard lock(checkpointer->m_mutex);
            checkpointer->m_due = true;
        }
        checkpointer->m_wanted.notify_one();
    }
    return SQLITE_OK;
}

void SqliteCheckpointer::Loop() {
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wanted.wait(lock, [this] { return m_due || m_stopping; });
        if (m_stopping) {
            return;
        }
        // Cleared before the checkpoint, so a commit during it sets the flag again and gets
        // another round.
        m_due = false;
        lock.unlock();
        const int result =
            sqlite3_wal_checkpoint_v2(m_db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
        // Busy means another checkpoint is running; the log stays, and a later commit asks again.
        if (result != SQLITE_OK && result != SQLITE_BUSY) {
            ServiceLog::Warning(std::string("SQLite checkpoint failed: ") + sqlite3_errmsg(m_db));
        }
        lock.lock();
    }
}

}  // namespace social
