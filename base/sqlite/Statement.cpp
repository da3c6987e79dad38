/*
 * Carries one prepared statement through its life: the constructor prepares it, Bind fills its
 * parameters, a run steps it and resets it, and the destructor finalizes it. Failures are thrown
 * as SqliteError with the connection's latest message. A reset also clears the bindings, so values
 * must be bound anew for each run.
 */
#include "base/sqlite/Statement.h"

#include <sqlite3.h>

#include "base/sqlite/SqliteError.h"

namespace base {

Statement::Statement(sqlite3* db, std::string_view sql, Reuse reuse) : m_db(db) {
    const unsigned int flags = reuse == Reuse::Often ? SQLITE_PREPARE_PERSISTENT : 0;
    // When preparing fails SQLite leaves the pointer null, so nothing leaks although a throwing
    // constructor never reaches the destructor.
    Check(sqlite3_prepare_v3(db, sql.data(), static_cast<int>(sql.size()), flags, &m_statement, nullptr));
}

Statement::~Statement() {
    sqlite3_finalize(m_statement);
}

Statement& Statement::Bind(int index, std::string_view text) {
    // SQLite binds a null pointer as NULL, but an empty text is still a text.
    const char* bytes = text.data() != nullptr ? text.data() : "";
    Check(sqlite3_bind_text64(m_statement, index, bytes, text.size(), SQLITE_STATIC, SQLITE_UTF8));
    return *this;
}

Statement& Statement::Bind(int index, int64_t value) {
    Check(sqlite3_bind_int64(m_statement, index, value));
    return *this;
}

Statement& Statement::Bind(int index, std::span<const std::byte> blob) {
    // Likewise an empty blob, whose data pointer may be null.
    if (blob.empty()) {
        Check(sqlite3_bind_zeroblob(m_statement, index, 0));
    } else {
        Check(sqlite3_bind_blob64(m_statement, index, blob.data(), blob.size(), SQLITE_STATIC));
    }
    return *this;
}

bool Statement::RunUnlessConstrained() {
    const int result = sqlite3_step(m_statement);
    // The low byte of an extended code is its primary code: SQLITE_CONSTRAINT_UNIQUE is 2067, and
    // 2067 & 0xff is 19, SQLITE_CONSTRAINT.
    if (result != SQLITE_DONE && (result & 0xff) != SQLITE_CONSTRAINT) {
        // Read before the reset, which may replace the reason.
        const SqliteError error(sqlite3_errmsg(m_db));
        Reset();
        throw error;
    }
    Reset();
    return result == SQLITE_DONE;
}

int Statement::ColumnType(int column) const {
    return sqlite3_column_type(m_statement, column);
}

int64_t Statement::ColumnInt(int column) const {
    return sqlite3_column_int64(m_statement, column);
}

std::string_view Statement::ColumnText(int column) const {
    // The text is fetched before its size, because fetching may convert the value and so change
    // its byte count.
    const unsigned char* text = sqlite3_column_text(m_statement, column);
    if (text == nullptr) {
        return {};
    }
    return {reinterpret_cast<const char*>(text),
            static_cast<size_t>(sqlite3_column_bytes(m_statement, column))};
}

std::span<const std::byte> Statement::ColumnBlob(int column) const {
    const void* blob = sqlite3_column_blob(m_statement, column);
    if (blob == nullptr) {
        return {};
    }
    return {static_cast<const std::byte*>(blob),
            static_cast<size_t>(sqlite3_column_bytes(m_statement, column))};
}

bool Statement::Step() {
    int result = sqlite3_step(m_statement);
    if (result == SQLITE_ROW) {
        return true;
    }
    if (result != SQLITE_DONE) {
        Check(result);
    }
    return false;
}

void Statement::Reset() {
    sqlite3_reset(m_statement);
    // sqlite3_reset keeps the bindings. Clearing them drops pointers to the caller's bytes, which
    // may be gone by the next run.
    sqlite3_clear_bindings(m_statement);
}

void Statement::Check(int result) const {
    if (result != SQLITE_OK) {
        throw SqliteError(sqlite3_errmsg(m_db));
    }
}

}  // namespace base
