#include "engine/store/StoreCheckpointer.h"

#include <sqlite3.h>

#include <memory>
#include <utility>

namespace engine {

namespace {

// As long as the main connection waits for the tool: a fold waits its turn too.
constexpr int kBusyTimeoutMs = 2000;

}  // namespace

StoreCheckpointer::StoreCheckpointer(std::filesystem::path file)
    : m_file(std::move(file)), m_thread([this] { Run(); }) {}

StoreCheckpointer::~StoreCheckpointer() {
    {
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_one();
    m_thread.join();
}

void StoreCheckpointer::Request() {
    {
        const std::lock_guard lock(m_mutex);
        m_requested = true;
    }
    m_wake.notify_one();
}

int StoreCheckpointer::folds() const {
    const std::lock_guard lock(m_mutex);
    return m_folds;
}

void StoreCheckpointer::Run() {
    sqlite3* opened = nullptr;
    sqlite3_open_v2(m_file.c_str(), &opened, SQLITE_OPEN_READWRITE, nullptr);
    const std::unique_ptr<sqlite3, int (*)(sqlite3*)> db(opened, sqlite3_close);
    sqlite3_busy_timeout(db.get(), kBusyTimeoutMs);
    // Closing must not fold: the main connection does that as the last one out.
    sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    std::unique_lock lock(m_mutex);
    while (true) {
        m_wake.wait(lock, [this] { return m_requested || m_stopping; });
        if (m_stopping) {
            return;
        }
        m_requested = false;
        lock.unlock();
        Fold(db.get());
        lock.lock();
        ++m_folds;
    }
}

// Passive: it never holds up a writer, and copies what no reader still needs.
void StoreCheckpointer::Fold(sqlite3* db) {
    sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
}

}  // namespace engine
