#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <utility>

struct sqlite3;
struct sqlite3_stmt;

namespace base {

// A prepared SQLite statement. Values are always bound as parameters, never
// spliced into the SQL. Every failure throws SqliteError with SQLite's reason.
class Statement {
public:
    // How long the statement lives: `Often` for one prepared once and run many
    // times, `Once` for one made for a single call.
    enum class Reuse { Often, Once };

    Statement(sqlite3* db, std::string_view sql, Reuse reuse = Reuse::Often);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // Parameters count from 1, as in SQLite. Bound text and blobs are not
    // copied: they must stay valid until the next Run returns.
    Statement& Bind(int index, std::string_view text);
    Statement& Bind(int index, int64_t value);
    Statement& Bind(int index, std::span<const std::byte> blob);

    // Steps through every result row, handing each to `onRow`, and always
    // resets afterwards: a statement left mid-way would hold its read
    // transaction open and hide other connections' writes.
    template <typename OnRow>
    void Run(OnRow&& onRow) {
        try {
            while (Step()) {
                onRow(std::as_const(*this));
            }
        } catch (...) {
            Reset();
            throw;
        }
        Reset();
    }
    void Run() {
        Run([](const Statement&) {});
    }
    // Runs a statement that changes rows; false, having changed nothing, when
    // the change would break a constraint (a name that is already taken).
    bool RunUnlessConstrained();

    // Columns of the current row, counting from 0. A column's bytes stay valid
    // only until the next step.
    int ColumnType(int column) const;
    int64_t ColumnInt(int column) const;
    std::string_view ColumnText(int column) const;
    std::span<const std::byte> ColumnBlob(int column) const;

private:
    bool Step();
    void Reset();
    void Check(int result) const;

    sqlite3* m_db;
    sqlite3_stmt* m_statement = nullptr;
};

}  // namespace base
