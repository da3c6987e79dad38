/*
 * Copies players' names and the owners of uuid digests into two Redis hashes and reads them back.
 * Names are written by a script that compares versions inside Redis, and the text CopyOf builds is
 * what both that script and NameIn take apart, so the three must change together. Lookups answer
 * nullopt for a copy that is absent or unreadable.
 */
#include "server/RedisNames.h"

#include <charconv>
#include <string>

#include "server/RedisVersions.h"

namespace social {

namespace {

// KEYS[1] the hash, KEYS[2] the names' version; ARGV a player's id, the
// version of their name and the copy to keep, again for each further
// player. A copy starts with its version and a colon.
const RedisScript kKeepNewer(std::string(kRedisVersionsLua) + R"(
local changed = false
for i = 1, #ARGV, 3 do
  local held = redis.call('HGET', KEYS[1], ARGV[i])
  if not held or tonumber(string.match(held, '^(%d+):')) < tonumber(ARGV[i + 1]) then
    redis.call('HSET', KEYS[1], ARGV[i], ARGV[i + 2])
    changed = true
  end
end
if changed then
  move(KEYS[2])
end
return 0
)");

// "version:nick#0042"; nicks are letters and digits only.
std::string CopyOf(const StoredUser& user) {
    // The version stands first because the script matches the digits before the colon to compare
    // copies.
    return std::to_string(user.nameVersion) + ":" + user.nick + "#" +
           PlayerName::DiscriminatorText(user.discriminator);
}

}  // namespace

RedisNames::RedisNames(RedisPool& redis) : m_redis(redis) {}

// Cuts between the first colon and the last hash sign: "3:anna#0042" gives "anna" and "0042".
std::optional<PlayerName> RedisNames::NameIn(const RedisReply& copy) {
    if (copy.kind != RedisReply::Kind::Text) {
        return std::nullopt;
    }
    const size_t colon = copy.text.find(':');
    const size_t hash = copy.text.rfind('#');
    if (colon == std::string::npos || hash == std::string::npos || hash < colon) {
        return std::nullopt;
    }
    return PlayerName{copy.text.substr(colon + 1, hash - colon - 1), copy.text.substr(hash + 1)};
}

std::vector<std::optional<PlayerName>> RedisNames::Held(const std::vector<UserId>& users) const {
    std::vector<std::optional<PlayerName>> names(users.size());
    // Redis refuses HMGET without fields, so an empty list must not reach it.
    if (users.empty()) {
        return names;
    }
    RedisPool::Command command = {"HMGET", kNamesKey};
    for (UserId user : users) {
        command.push_back(std::to_string(user));
    }
    const RedisReply copies = m_redis.Run(command);
    for (size_t i = 0; i < users.size() && i < copies.elements.size(); ++i) {
        names[i] = NameIn(copies.elements[i]);
    }
    return names;
}

void RedisNames::Keep(const std::vector<StoredUser>& users) {
    if (users.empty()) {
        return;
    }
    std::vector<std::string> args;
    for (const StoredUser& user : users) {
        args.push_back(std::to_string(user.id));
        args.push_back(std::to_string(user.nameVersion));
        args.push_back(CopyOf(user));
    }
    // One script call carries all the users, and Redis runs a script without interleaving others,
    // so no other writer slips in between the comparison and the write.
    m_redis.Run(kKeepNewer, {kNamesKey, kNamesVersionKey}, args);
}

std::optional<UserId> RedisNames::UserOf(const Uuid::Digest& digest) const {
    const RedisReply copy = m_redis.Run({"HGET", kUsersKey, Uuid::ToHex(digest)});
    UserId user = 0;
    const std::string& text = copy.text;
    // Text with anything after the number, or a number too large for UserId, counts as no copy.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), user);
    if (copy.kind != RedisReply::Kind::Text || error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return user;
}

// Plain HSET needs no version check, and repeating it with the same pair changes nothing.
void RedisNames::KeepUser(const Uuid::Digest& digest, UserId user) {
    m_redis.Run({"HSET", kUsersKey, Uuid::ToHex(digest), std::to_string(user)});
}

}  // namespace social
