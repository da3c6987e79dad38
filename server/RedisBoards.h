#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "server/Boards.h"
#include "server/PostgresStore.h"
#include "server/RankIndex.h"
#include "server/RedisPool.h"

namespace social {

// The boards shared by every instance: one Redis sorted set per level,
// members the players' ids, scores their best times with ordinals
// (BoardScore), so that ranks are ZRANK and pages ZRANGE, and ties keep the
// order of who was first. Beside each board a counter holds the sum of its
// kept ordinals; with its size it tells cheaply whether the board holds
// exactly what PostgreSQL holds.
//
// PostgreSQL is the truth: a new best is committed there, taking its
// ordinal from PostgreSQL's sequence in the same statement, and only then
// kept on the board, by a script that keeps the lower of the held and the
// new number (as ZADD LT does), updates the counter with it and answers the
// rank. A board's answer waits for Redis once: one script finds the player
// by their uuid's digest and reads their place, and the versions of the
// board's pages and of the names, which tell whether the page this instance
// kept is still the board's; only when it is not, a second script reads
// the rows and their names. The same script merges PostgreSQL's
// scores into boards that are empty or behind, so a rebuild may run while
// instances serve. Safe from any thread.
class RedisBoards : public Boards {
public:
    // The versions of a board's pages and of the names when a page was read.
    struct PageVersions {
        std::string pages;
        std::string names;
        bool operator==(const PageVersions&) const = default;
    };

    // Reads go to `database` and `redis`; writes go through `writes`, the
    // store grouping its commits over `database`.
    RedisBoards(RedisPool& redis, PostgresStore& database, Store& writes);

    Placed Put(UserId user, int level, int32_t score) override;
    std::optional<int32_t> Best(UserId user, int level) const override;
    BoardView Global(UserId user, int level, size_t amount, BoardOrder order) const override;
    // Finds the player by the copy of their uuid's digest in the same call
    // as the board; nullopt when the digest is not copied.
    std::optional<BoardView> GlobalOf(const Uuid::Digest& digest, int level, size_t amount,
                                      BoardOrder order) const override;
    BoardView Among(UserId user, const std::vector<UserId>& others, int level, size_t amount,
                    BoardOrder order) const override;

    // The levels whose board does not hold as many players, or the same
    // ordinals, as PostgreSQL; empty when every board is up to date.
    std::vector<int> LevelsBehind();
    // Merges every best time of PostgreSQL into the boards; returns how many
    // it read.
    size_t Rebuild();

private:
    // Keeps each of `entries` (of `level`) where it beats the one held;
    // returns the number held afterwards for `answered` and its 0-based
    // rank, as the script's two-element answer.
    RedisReply KeepBest(int level, UserId answered, const std::vector<RankEntry>& entries);
    // The player's held best and rank, after a time that did not beat it.
    Placed HeldPlace(UserId user, int level);
    std::optional<RankKey> Held(UserId user, int level) const;
    // A board's answer for `who`, a member or (`whoIs` "digest") the digest
    // of a member's uuid; nullopt for a digest not copied.
    std::optional<BoardView> Page(const std::string& who, const char* whoIs, int level, size_t amount,
                                  BoardOrder order) const;

    using PageKey = std::tuple<int, BoardOrder, size_t>;  // level, order, rows
    struct KeptRows {
        PageVersions versions;
        std::vector<BoardRow> rows;
        std::vector<std::optional<PlayerName>> names;
    };
    // Fills `view`'s rows and names from the page kept of `key` when it has
    // `versions`; false when none is kept or it is older.
    bool KeptPage(const PageKey& key, const PageVersions& versions, BoardView& view) const;
    void KeepPage(const PageKey& key, const PageVersions& versions, const BoardView& view) const;

    RedisPool& m_redis;
    PostgresStore& m_database;
    Store& m_writes;
    // The last page read of each board, order and number of rows: at most
    // the levels times two orders times a hundred and one.
    mutable std::mutex m_pagesMutex;
    mutable std::map<PageKey, KeptRows> m_pages;
};

}  // namespace social
