/*
 * Finds players by uuid or username and writes their names and follows, with PostgreSQL as the
 * source of truth. A uuid is looked up in memory, then in Redis, then in the database; names are
 * looked up in Redis, then in the database. Create and Rename share WriteFreeName, which lets the
 * database refuse a taken name instead of trusting an earlier check. Redis copies are updated only
 * after the write has succeeded.
 */
#include "server/SharedDirectory.h"

#include <algorithm>
#include <charconv>
#include <random>
#include <unordered_map>
#include <unordered_set>

namespace social {

namespace {

// Discriminators run from 0 to 9999, which is what four digits can show.
constexpr int kDiscriminators = 10000;
// Random picks before asking which are free; with few players per nick the
// first pick is almost always free.
constexpr int kRandomPicks = 16;
// Uuids remembered by one of the 16 shards: about 64 MB in all.
constexpr size_t kRememberedPerShard = 65536;

// "nick#0042" as its nick and discriminator; nullopt for any other form.
std::optional<std::pair<std::string_view, int>> SplitUsername(std::string_view username) {
    // The last '#' counts, and exactly four characters must follow it, so "a#b#0042" gives "a#b"
    // and 42, while "a#42" is refused.
    const size_t hash = username.rfind('#');
    if (hash == std::string_view::npos || username.size() - hash != 5) {
        return std::nullopt;
    }
    const std::string_view digits = username.substr(hash + 1);
    int discriminator = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), discriminator);
    // from_chars stops at the first character that is no digit, so "12a4" would pass as 12 without
    // the end check. It also accepts a minus, so "-042" would pass as -42 without the sign check.
    if (error != std::errc() || end != digits.data() + digits.size() || digits.front() == '-' ||
        digits.front() == '+') {
        return std::nullopt;
    }
    return std::pair(username.substr(0, hash), discriminator);
}

}  // namespace

SharedDirectory::SharedDirectory(PostgresStore& database, Store& writes, RedisPool& redis)
    : m_database(database), m_writes(writes), m_names(redis) {}

// Remembered here, else copied in Redis, else read from PostgreSQL (and
// copied). A full shard is emptied and fills again with the players who come
// back.
std::optional<UserId> SharedDirectory::FindByUuid(std::string_view uuid) const {
    const Uuid::Digest digest = Uuid::DigestOf(uuid);
    UuidShard& shard = ShardOf(digest);
    {
        // The lock covers only the lookup, so a slow Redis or database call does not hold up other
        // players of the shard. Two threads may then miss the same uuid at once; both read the
        // same user, and the second emplace changes nothing.
        std::lock_guard lock(shard.mutex);
        if (auto found = shard.users.find(digest); found != shard.users.end()) {
            return found->second;
        }
    }
    std::optional<UserId> user = m_names.UserOf(digest);
    // An unknown uuid is not remembered at any level, so a player created later is found.
    if (!user) {
        user = m_database.UserByDigest(digest);
        if (user) {
            m_names.KeepUser(digest, *user);
        }
    }
    if (user) {
        std::lock_guard lock(shard.mutex);
        // Checked before the insert, so a shard never holds more than 65536 entries, and the 16
        // together no more than 1048576.
        if (shard.users.size() >= kRememberedPerShard) {
            shard.users.clear();
        }
        shard.users.emplace(digest, *user);
    }
    return user;
}

SharedDirectory::UuidShard& SharedDirectory::ShardOf(const Uuid::Digest& digest) const {
    return m_uuids[Uuid::DigestHash{}(digest) % m_uuids.size()];
}

std::optional<UserId> SharedDirectory::FindByUsername(std::string_view username) const {
    const auto parts = SplitUsername(username);
    // A malformed username is answered as not found without a database call.
    return parts ? m_database.UserByName(parts->first, parts->second) : std::nullopt;
}

std::vector<PlayerName> SharedDirectory::Names(const std::vector<UserId>& users) const {
    // Position i of the result belongs to users[i], and callers pair the two by index. Only the
    // ids Redis lacks go to the database, in one statement.
    std::vector<std::optional<PlayerName>> held = m_names.Held(users);
    std::vector<UserId> missing;
    for (size_t i = 0; i < users.size(); ++i) {
        if (!held[i]) {
            missing.push_back(users[i]);
        }
    }
    std::unordered_map<UserId, PlayerName> read;
    if (!missing.empty()) {
        const std::vector<StoredUser> stored = m_database.Users(missing);
        m_names.Keep(stored);
        for (const StoredUser& user : stored) {
            read[user.id] = {user.nick, PlayerName::DiscriminatorText(user.discriminator)};
        }
    }
    std::vector<PlayerName> names;
    names.reserve(users.size());
    for (size_t i = 0; i < users.size(); ++i) {
        auto found = read.find(users[i]);
        // An id found in neither place gets an empty PlayerName, so the result keeps the length of
        // the request.
        names.push_back(held[i] ? *held[i] : found != read.end() ? found->second : PlayerName{});
    }
    return names;
}

std::vector<UserId> SharedDirectory::Followed(UserId user) const {
    return m_database.Followed(user);
}

// Each try is a real write, so a name cannot be taken between a check and its use. Even with half
// of a nick's discriminators taken, all 16 random picks fail only about once in 65536 calls; the
// full list is read only after that.
template <class Write>
std::optional<PlayerName> SharedDirectory::WriteFreeName(const std::string& nick, Write&& write) {
    // One generator per thread needs no lock and is seeded once.
    thread_local std::mt19937 random{std::random_device{}()};
    std::uniform_int_distribution<int> pick(0, kDiscriminators - 1);
    auto written = [&](int discriminator) -> std::optional<PlayerName> {
        if (!write(discriminator)) {
            return std::nullopt;
        }
        return PlayerName{nick, PlayerName::DiscriminatorText(discriminator)};
    };
    for (int i = 0; i < kRandomPicks; ++i) {
        if (std::optional<PlayerName> name = written(pick(random))) {
            return name;
        }
    }
    const std::vector<int> takenList = m_database.Discriminators(nick);
    const std::unordered_set<int> taken(takenList.begin(), takenList.end());
    for (int discriminator = 0; discriminator < kDiscriminators; ++discriminator) {
        if (!taken.contains(discriminator)) {
            // The list of taken numbers may already be out of date, so a write can still be
            // refused here and the loop moves on to the next free one.
            if (std::optional<PlayerName> name = written(discriminator)) {
                return name;
            }
        }
    }
    return std::nullopt;
}

std::optional<Players::NewPlayer> SharedDirectory::Create(const std::string& nick) {
    std::string uuid = Uuid::Generate();
    const Uuid::Digest digest = Uuid::DigestOf(uuid);
    UserId id = 0;
    std::optional<PlayerName> name = WriteFreeName(nick, [&](int discriminator) {
        // Only the digest is handed to the store; the uuid itself leaves in the returned
        // NewPlayer. The lambda runs once per try, so id holds the value of the last one, which is
        // the successful one whenever a name comes back.
        const std::optional<UserId> added = m_writes.AddUser(digest, nick, discriminator);
        id = added.value_or(0);
        return added.has_value();
    });
    if (!name) {
        return std::nullopt;
    }
    // Copied at once, so that even the player's first board is one call.
    m_names.KeepUser(digest, id);
    return NewPlayer{std::move(uuid), std::move(*name)};
}

std::optional<PlayerName> SharedDirectory::Rename(UserId user, const std::string& nick) {
    const PlayerName old = Name(user);
    // Asking for the nick already held keeps the discriminator and writes nothing.
    if (old.nick == nick) {
        return old;
    }
    std::optional<PlayerName> renamed = WriteFreeName(
        nick, [&](int discriminator) { return m_writes.RenameUser(user, nick, discriminator); });
    if (renamed) {
        // Names asks Redis first, so the new row is read back and copied there.
        m_names.Keep(m_database.Users({user}));
    }
    return renamed;
}

Players::FollowResult SharedDirectory::Follow(UserId user, UserId followed) {
    const std::vector<UserId> already = m_database.Followed(user);
    // Tested before the limit, so a player who already follows the most allowed still gets
    // AlreadyFollowed for a repeat. Both tests only save a write; AddFollow has the last word.
    if (std::find(already.begin(), already.end(), followed) != already.end()) {
        return FollowResult::AlreadyFollowed;
    }
    if (already.size() >= kMostFollowed) {
        return FollowResult::TooMany;
    }
    if (m_writes.AddFollow({user, followed})) {
        return FollowResult::Followed;
    }
    // Another instance followed for the same player meanwhile.
    const std::vector<UserId> now = m_database.Followed(user);
    // The refusal does not say why, so the fresh list decides: the player is either in it by now
    // or the limit was reached.
    return std::find(now.begin(), now.end(), followed) != now.end() ? FollowResult::AlreadyFollowed
                                                                    : FollowResult::TooMany;
}

}  // namespace social
