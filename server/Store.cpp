/*
 * Chooses the database behind a Store and builds the single-write calls on the virtual Commit.
 * Each of those calls wraps its arguments in a Change, sends it through CommitOne and reads the
 * result from the Change that comes back.
 */
#include "server/Store.h"

#include "server/GroupCommit.h"
#include "server/PostgresStore.h"
#include "server/SqliteStore.h"

namespace social {

std::unique_ptr<Store> Store::Open(const std::filesystem::path& dataDir, const std::string& databaseUrl,
                                   int connections, const GroupCommitLimits& limits,
                                   std::function<void(size_t changes)> committed) {
    std::unique_ptr<Store> store;
    if (databaseUrl.empty()) {
        store = std::make_unique<SqliteStore>(dataDir);
    } else {
        store = std::make_unique<PostgresStore>(databaseUrl, connections);
    }
    // The wrapper takes ownership of the chosen store, so callers hold one object, and their
    // single writes reach the wrapper's Commit first.
    return std::make_unique<GroupCommit>(std::move(store), limits, std::move(committed));
}

std::unique_ptr<Store> Store::Open(const std::filesystem::path& dataDir, const std::string& databaseUrl,
                                   int connections) {
    return Open(dataDir, databaseUrl, connections, GroupCommitLimits{}, {});
}

std::optional<UserId> Store::AddUser(const Uuid::Digest& digest, std::string_view nick, int discriminator) {
    const Change done = CommitOne({NewUser{digest, std::string(nick), discriminator}});
    // The id is meaningful only for an applied change, so a refusal becomes nullopt instead of id
    // 0.
    return done.applied ? std::optional<UserId>(done.newUser) : std::nullopt;
}

bool Store::RenameUser(UserId user, std::string_view nick, int discriminator) {
    return CommitOne({Rename{user, std::string(nick), discriminator}}).applied;
}

void Store::KeepBestScore(const StoredScore& score) {
    CommitOne({score});
}

std::optional<int64_t> Store::KeepNumberedBest(UserId user, int level, int32_t score) {
    const Change done = CommitOne({StoredScore{user, level, score, 0}});
    // The ordinal goes in as 0 and is read back from the same Change after the commit.
    return done.applied ? std::optional<int64_t>(std::get<StoredScore>(done.what).ordinal) : std::nullopt;
}

bool Store::AddFollow(const StoredFollow& follow) {
    return CommitOne({follow}).applied;
}

void Store::PutGhost(UserId user, int level, const StoredGhost& ghost) {
    CommitOne({NewGhost{user, level, ghost}});
}

Change Store::CommitOne(Change change) {
    // The span points at this function's own copy, so outcomes land there and are returned. Commit
    // must be done with it before it returns.
    Commit(std::span<Change>(&change, 1));
    return change;
}

}  // namespace social
