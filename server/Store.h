#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "server/Uuid.h"

namespace social {

using UserId = int64_t;

struct StoredUser {
    UserId id = 0;
    Uuid::Digest digest{};
    std::string nick;
    int discriminator = 0;
};

struct StoredScore {
    UserId user = 0;
    int level = 0;
    int32_t score = 0;  // hundredths of a second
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

// A fault of the database: it cannot be reached, or it refused a statement.
// The message says what failed, for the operator; it never holds a uuid.
class StoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The service's durable state. Every call that changes something has committed
// the change when it returns. Safe from any thread. Implementations create and
// migrate their own schema when opened.
class Store {
public:
    virtual ~Store() = default;

    // SQLite in `dataDir` when `databaseUrl` is empty, else PostgreSQL at that
    // URL (postgresql://...). `connections` bounds the PostgreSQL connections.
    static std::unique_ptr<Store> Open(const std::filesystem::path& dataDir, const std::string& databaseUrl,
                                       int connections);

    // Everything, for rebuilding the service's memory at start. Follows come
    // in the order they were made.
    virtual void ForEachUser(const std::function<void(const StoredUser&)>& visit) = 0;
    virtual void ForEachScore(const std::function<void(const StoredScore&)>& visit) = 0;
    virtual void ForEachFollow(const std::function<void(const StoredFollow&)>& visit) = 0;

    // The new player's id, or nullopt when nick and discriminator are taken.
    virtual std::optional<UserId> AddUser(const Uuid::Digest& digest, std::string_view nick,
                                          int discriminator) = 0;
    // False when nick and discriminator are taken by someone else.
    virtual bool RenameUser(UserId user, std::string_view nick, int discriminator) = 0;
    // Keeps the lower of the stored and the given score of that player and level.
    virtual void KeepBestScore(const StoredScore& score) = 0;
    // Following someone already followed changes nothing.
    virtual void AddFollow(const StoredFollow& follow) = 0;
    // Replaces the player's ghost of that level.
    virtual void PutGhost(UserId user, int level, const StoredGhost& ghost) = 0;
    virtual std::optional<StoredGhost> Ghost(UserId user, int level) = 0;
};

}  // namespace social
