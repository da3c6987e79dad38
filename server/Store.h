#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>

#include "server/Uuid.h"

namespace social {

struct GroupCommitLimits;

using UserId = int64_t;

struct StoredUser {
    UserId id = 0;
    Uuid::Digest digest{};
    std::string nick;
    int discriminator = 0;
    int64_t nameVersion = 0;  // how often renamed; kept by PostgreSQL only
};

struct StoredScore {
    UserId user = 0;
    int level = 0;
    int32_t score = 0;  // hundredths of a second
    // Orders equal scores, the first to reach one lowest. 0 in a change asks
    // PostgreSQL to number it from the sequence every instance shares, only
    // if it is kept; the committed change then holds the number it got.
    int64_t ordinal = 0;
};

struct StoredFollow {
    UserId user = 0;
    UserId followed = 0;
};

struct StoredGhost {
    int32_t lastFrameTime = 0;  // hundredths of a second
    std::string data;           // the ghost JSON as compact text
};

struct NewUser {
    Uuid::Digest digest{};
    std::string nick;
    int discriminator = 0;
};

struct Rename {
    UserId user = 0;
    std::string nick;
    int discriminator = 0;
};

struct NewGhost {
    UserId user = 0;
    int level = 0;
    StoredGhost ghost;
};

// One write to the store and, once it is committed, its outcome.
struct Change {
    std::variant<NewUser, Rename, StoredScore, StoredFollow, NewGhost> what;
    // False when a constraint refused it: the nick and discriminator (or the
    // uuid) are taken. Nothing of a refused change is stored. PostgreSQL also
    // says so of a best time it did not keep, as the stored one was lower.
    bool applied = true;
    UserId newUser = 0;  // the id a NewUser got
};

// A fault of the database: it cannot be reached, or it refused a statement.
// The message says what failed, for the operator; it never holds a uuid.
class StoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The service's durable state. Every call that changes something has committed
// the change when it returns. Safe from any thread. Implementations create and
// migrate their own schema when opened; all writes go through Commit.
class Store {
public:
    virtual ~Store() = default;

    // SQLite in `dataDir` when `databaseUrl` is empty, else PostgreSQL at that
    // URL (postgresql://...). `connections` bounds the PostgreSQL connections.
    // The writes of concurrent callers are grouped into shared transactions
    // within `limits` (GroupCommit).
    // `committed` is told the size of each transaction.
    static std::unique_ptr<Store> Open(const std::filesystem::path& dataDir, const std::string& databaseUrl,
                                       int connections, const GroupCommitLimits& limits,
                                       std::function<void(size_t changes)> committed);
    // The same with GroupCommit's default limits, telling no one.
    static std::unique_ptr<Store> Open(const std::filesystem::path& dataDir, const std::string& databaseUrl,
                                       int connections);

    // Everything, for rebuilding the service's memory at start. Follows come
    // in the order they were made.
    virtual void ForEachUser(const std::function<void(const StoredUser&)>& visit) = 0;
    virtual void ForEachScore(const std::function<void(const StoredScore&)>& visit) = 0;
    virtual void ForEachFollow(const std::function<void(const StoredFollow&)>& visit) = 0;

    virtual std::optional<StoredGhost> Ghost(UserId user, int level) = 0;

    // Applies `changes` in order and commits them in one transaction, writing
    // each one's outcome into it. A change a constraint refuses is skipped;
    // any other failure throws StoreError and commits none of them.
    virtual void Commit(std::span<Change> changes) = 0;

    // One change each, committed when they return.
    // The new player's id, or nullopt when nick and discriminator are taken.
    std::optional<UserId> AddUser(const Uuid::Digest& digest, std::string_view nick, int discriminator);
    // False when nick and discriminator are taken by someone else.
    bool RenameUser(UserId user, std::string_view nick, int discriminator);
    // Keeps the lower of the stored and the given score of that player and level.
    void KeepBestScore(const StoredScore& score);
    // Keeps `score` of that player and level when lower than the stored one,
    // numbered by PostgreSQL's shared sequence (PostgreSQL only): the ordinal
    // it got, or nullopt when it was not lower.
    std::optional<int64_t> KeepNumberedBest(UserId user, int level, int32_t score);
    // Following someone already followed changes nothing. False when nothing
    // was added: followed already, or (PostgreSQL) the follower follows as
    // many players as one may.
    bool AddFollow(const StoredFollow& follow);
    // Replaces the player's ghost of that level.
    void PutGhost(UserId user, int level, const StoredGhost& ghost);

private:
    Change CommitOne(Change change);
};

}  // namespace social
