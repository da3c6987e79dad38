/*
 * Answers lookups from maps in memory and sends changes to the store before they show there. A
 * change is chosen and marked pending under m_writeMutex, written with that mutex free so others
 * can proceed, then settled under it again. Create and Rename do this through WriteFreeName,
 * Follow through a pending list of its own. Readers share m_mutex; code that needs both mutexes
 * takes m_writeMutex first, and the opposite order could deadlock.
 */
#include "server/Directory.h"

#include <algorithm>
#include <random>

namespace social {

namespace {

constexpr int kDiscriminators = 10000;
// Random picks before falling back to the lowest free one; with few players
// per nick the first pick is almost always free.
constexpr int kRandomPicks = 16;
// A name the memory thinks free but the store holds means another writer
// shares the database; the service cannot run that way.
constexpr int kStoreAttempts = 4;

std::string UsernameOf(const std::string& nick, int discriminator) {
    return nick + "#" + PlayerName::DiscriminatorText(discriminator);
}

[[noreturn]] void FailOnForeignWriter() {
    throw StoreError(
        "The database holds names this service did not hand out; only one kayak-social may use it");
}

}  // namespace

Directory::Directory(Store& store) : m_store(store) {}

// Players are read first, because a follow is kept only when both its players are known. The
// second pass takes no lock, so loading must be finished before other threads use the directory.
size_t Directory::Load() {
    m_store.ForEachUser([this](const StoredUser& user) {
        AddToMemory(user.id, user.digest, {user.nick, PlayerName::DiscriminatorText(user.discriminator)});
    });
    m_store.ForEachFollow([this](const StoredFollow& follow) {
        auto player = m_players.find(follow.user);
        if (player != m_players.end() && m_players.contains(follow.followed)) {
            player->second.followed.push_back(follow.followed);
        }
    });
    return m_players.size();
}

std::optional<UserId> Directory::FindByUuid(std::string_view uuid) const {
    const Uuid::Digest digest = Uuid::DigestOf(uuid);
    std::shared_lock lock(m_mutex);
    auto found = m_byDigest.find(digest);
    return found == m_byDigest.end() ? std::nullopt : std::optional<UserId>(found->second);
}

std::optional<UserId> Directory::FindByUsername(std::string_view username) const {
    std::shared_lock lock(m_mutex);
    auto found = m_byUsername.find(std::string(username));
    return found == m_byUsername.end() ? std::nullopt : std::optional<UserId>(found->second);
}

std::vector<PlayerName> Directory::Names(const std::vector<UserId>& users) const {
    std::vector<PlayerName> names;
    names.reserve(users.size());
    std::shared_lock lock(m_mutex);
    for (UserId user : users) {
        auto found = m_players.find(user);
        // An unknown id gets an empty name instead of being skipped, so the result lines up with
        // `users` by index.
        names.push_back(found == m_players.end() ? PlayerName{} : found->second.name);
    }
    return names;
}

std::vector<UserId> Directory::Followed(UserId user) const {
    std::shared_lock lock(m_mutex);
    auto found = m_players.find(user);
    // The list is copied while the lock is held, so the caller's copy is unaffected by later
    // follows. Follows still being written are not in it.
    return found == m_players.end() ? std::vector<UserId>{} : found->second.followed;
}

// Defined first, as it is a template.
template <class Write, class Settle>
std::optional<PlayerName> Directory::WriteFreeName(const std::string& nick, Write&& write, Settle&& settle) {
    for (int attempt = 0; attempt < kStoreAttempts; ++attempt) {
        // Each attempt reserves a name of its own, so two threads creating the same nick write
        // different discriminators.
        const std::optional<int> discriminator = Reserve(nick);
        if (!discriminator) {
            return std::nullopt;
        }
        PlayerName name{nick, PlayerName::DiscriminatorText(*discriminator)};
        bool written = false;
        try {
            written = write(*discriminator);
        } catch (...) {
            // Without this a failed write would leave the name reserved for as long as the
            // directory lives.
            Release(name);
            throw;
        }
        // The reservation ends and `settle` enters the name in m_byUsername under one hold of the
        // mutex. Were it let go in between, Reserve could find the name neither reserved nor taken
        // and hand it out again.
        std::lock_guard lock(m_writeMutex);
        m_reserved.erase(name.Username());
        if (written) {
            settle(name);
            return name;
        }
    }
    FailOnForeignWriter();
}

std::optional<Players::NewPlayer> Directory::Create(const std::string& nick) {
    std::string uuid = Uuid::Generate();
    const Uuid::Digest digest = Uuid::DigestOf(uuid);
    std::optional<UserId> id;
    // The store and the maps get only the digest; the uuid itself leaves in the returned
    // NewPlayer. `settle` runs only after a write that returned true, so `id` is set when it is
    // read there.
    std::optional<PlayerName> name = WriteFreeName(
        nick,
        [&](int discriminator) {
            id = m_store.AddUser(digest, nick, discriminator);
            return id.has_value();
        },
        [&](const PlayerName& written) { AddToMemory(*id, digest, written); });
    if (!name) {
        return std::nullopt;
    }
    return NewPlayer{std::move(uuid), std::move(*name)};
}

std::optional<PlayerName> Directory::Rename(UserId user, const std::string& nick) {
    // Held through the store write as well, so `old` is still the player's name when the last step
    // erases it from m_byUsername.
    std::lock_guard turn(m_renameMutex);
    const PlayerName old = Name(user);
    // The same nick keeps its discriminator, and nothing is written.
    if (old.nick == nick) {
        return old;
    }
    return WriteFreeName(
        nick, [&](int discriminator) { return m_store.RenameUser(user, nick, discriminator); },
        [&](const PlayerName& written) {
            // Under the exclusive lock a reader sees either the old username or the new one, never
            // both or neither.
            std::unique_lock lock(m_mutex);
            m_byUsername.erase(old.Username());
            m_byUsername.emplace(written.Username(), user);
            m_players.at(user).name = written;
        });
}

Players::FollowResult Directory::Follow(UserId user, UserId followed) {
    {
        std::lock_guard write(m_writeMutex);
        // m_mutex is not needed here: once loading is done, m_players changes only with
        // m_writeMutex held, and no reader looks at followPending. `user` must be a known player,
        // as at() throws otherwise.
        Player& player = m_players.at(user);
        auto has = [followed](const std::vector<UserId>& list) {
            return std::find(list.begin(), list.end(), followed) != list.end();
        };
        if (has(player.followed) || has(player.followPending)) {
            return FollowResult::AlreadyFollowed;
        }
        // Pending follows count, so parallel requests cannot pass the limit together: with one
        // place left, the first takes it and the second gets TooMany while the first is still
        // being written.
        if (player.followed.size() + player.followPending.size() >= kMostFollowed) {
            return FollowResult::TooMany;
        }
        player.followPending.push_back(followed);
    }
    try {
        m_store.AddFollow({user, followed});
    } catch (...) {
        // The pending entry has to go, or a later try would be answered with AlreadyFollowed
        // though nothing was stored.
        SettleFollow(user, followed, false);
        throw;
    }
    SettleFollow(user, followed, true);
    return FollowResult::Followed;
}

std::optional<int> Directory::Reserve(const std::string& nick) {
    std::lock_guard write(m_writeMutex);
    const std::optional<int> discriminator = FreeDiscriminator(nick);
    if (discriminator) {
        m_reserved.insert(UsernameOf(nick, *discriminator));
    }
    return discriminator;
}

void Directory::Release(const PlayerName& name) {
    std::lock_guard write(m_writeMutex);
    m_reserved.erase(name.Username());
}

void Directory::SettleFollow(UserId user, UserId followed, bool written) {
    std::lock_guard write(m_writeMutex);
    std::unique_lock lock(m_mutex);
    Player& player = m_players.at(user);
    std::erase(player.followPending, followed);
    if (written) {
        player.followed.push_back(followed);
    }
}

std::optional<int> Directory::FreeDiscriminator(const std::string& nick) const {
    thread_local std::mt19937 random{std::random_device{}()};
    std::uniform_int_distribution<int> pick(0, kDiscriminators - 1);
    // A name must be free in both sets: m_reserved holds those whose write has not settled yet.
    auto isFree = [&](int discriminator) {
        const std::string username = UsernameOf(nick, discriminator);
        return !m_byUsername.contains(username) && !m_reserved.contains(username);
    };
    for (int i = 0; i < kRandomPicks; ++i) {
        if (const int discriminator = pick(random); isFree(discriminator)) {
            return discriminator;
        }
    }
    // With 9,999 of the 10,000 taken, random picks will likely miss the last one, but this scan
    // finds it. So nullopt means that each one is taken or reserved.
    for (int discriminator = 0; discriminator < kDiscriminators; ++discriminator) {
        if (isFree(discriminator)) {
            return discriminator;
        }
    }
    return std::nullopt;
}

void Directory::AddToMemory(UserId id, const Uuid::Digest& digest, PlayerName name) {
    std::unique_lock lock(m_mutex);
    m_byDigest.emplace(digest, id);
    // Username() is read before `name` is moved into the player below; the other way round it
    // would read a moved-from name.
    m_byUsername.emplace(name.Username(), id);
    m_players[id] = Player{std::move(name), {}, {}};
}

}  // namespace social
