#include "server/Directory.h"

#include <algorithm>
#include <cstdio>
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

std::string DiscriminatorText(int discriminator) {
    char text[12];
    std::snprintf(text, sizeof(text), "%04d", discriminator);
    return text;
}

std::string UsernameOf(const std::string& nick, int discriminator) {
    return nick + "#" + DiscriminatorText(discriminator);
}

[[noreturn]] void FailOnForeignWriter() {
    throw StoreError(
        "The database holds names this service did not hand out; only one kayak-social may use it");
}

}  // namespace

std::string PlayerName::Username() const {
    return nick + "#" + discriminator;
}

Directory::Directory(Store& store) : m_store(store) {}

size_t Directory::Load() {
    m_store.ForEachUser([this](const StoredUser& user) {
        AddToMemory(user.id, user.digest, {user.nick, DiscriminatorText(user.discriminator)});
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

PlayerName Directory::Name(UserId user) const {
    std::shared_lock lock(m_mutex);
    auto found = m_players.find(user);
    return found == m_players.end() ? PlayerName{} : found->second.name;
}

std::vector<UserId> Directory::Followed(UserId user) const {
    std::shared_lock lock(m_mutex);
    auto found = m_players.find(user);
    return found == m_players.end() ? std::vector<UserId>{} : found->second.followed;
}

std::optional<Directory::NewPlayer> Directory::Create(const std::string& nick) {
    std::lock_guard write(m_writeMutex);
    for (int attempt = 0; attempt < kStoreAttempts; ++attempt) {
        const std::optional<int> discriminator = FreeDiscriminator(nick);
        if (!discriminator) {
            return std::nullopt;
        }
        std::string uuid = Uuid::Generate();
        const Uuid::Digest digest = Uuid::DigestOf(uuid);
        if (std::optional<UserId> id = m_store.AddUser(digest, nick, *discriminator)) {
            PlayerName name{nick, DiscriminatorText(*discriminator)};
            AddToMemory(*id, digest, name);
            return NewPlayer{std::move(uuid), std::move(name)};
        }
    }
    FailOnForeignWriter();
}

std::optional<PlayerName> Directory::Rename(UserId user, const std::string& nick) {
    std::lock_guard write(m_writeMutex);
    const PlayerName old = m_players.at(user).name;
    if (old.nick == nick) {
        return old;
    }
    for (int attempt = 0; attempt < kStoreAttempts; ++attempt) {
        const std::optional<int> discriminator = FreeDiscriminator(nick);
        if (!discriminator) {
            return std::nullopt;
        }
        if (m_store.RenameUser(user, nick, *discriminator)) {
            PlayerName name{nick, DiscriminatorText(*discriminator)};
            std::unique_lock lock(m_mutex);
            m_byUsername.erase(old.Username());
            m_byUsername.emplace(name.Username(), user);
            m_players.at(user).name = name;
            return name;
        }
    }
    FailOnForeignWriter();
}

Directory::FollowResult Directory::Follow(UserId user, UserId followed) {
    std::lock_guard write(m_writeMutex);
    const std::vector<UserId>& already = m_players.at(user).followed;
    if (std::find(already.begin(), already.end(), followed) != already.end()) {
        return FollowResult::AlreadyFollowed;
    }
    if (already.size() >= kMostFollowed) {
        return FollowResult::TooMany;
    }
    m_store.AddFollow({user, followed});
    std::unique_lock lock(m_mutex);
    m_players.at(user).followed.push_back(followed);
    return FollowResult::Followed;
}

std::optional<int> Directory::FreeDiscriminator(const std::string& nick) const {
    thread_local std::mt19937 random{std::random_device{}()};
    std::uniform_int_distribution<int> pick(0, kDiscriminators - 1);
    auto isFree = [&](int discriminator) {
        return !m_byUsername.contains(UsernameOf(nick, discriminator));
    };
    for (int i = 0; i < kRandomPicks; ++i) {
        if (const int discriminator = pick(random); isFree(discriminator)) {
            return discriminator;
        }
    }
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
    m_byUsername.emplace(name.Username(), id);
    m_players[id] = Player{std::move(name), {}};
}

}  // namespace social
