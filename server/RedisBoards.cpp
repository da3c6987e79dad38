#include "server/RedisBoards.h"

#include <charconv>
#include <map>

#include "server/BoardScore.h"
#include "server/RedisNames.h"

namespace social {

namespace {

// KEYS[1] a board, KEYS[2] the sum of its kept ordinals; ARGV[1] the member
// to answer for, then a member, its number and its kept ordinal, again for
// each further member. A number is kept when lower than the member's held
// one (or none is held). Returns the number held afterwards for ARGV[1] and
// its 0-based rank. Numbers and ordinals are whole numbers below 2^56, which
// Lua's doubles hold exactly, and whose division by 2^30 is exact.
const RedisScript kKeepBest(R"(
for i = 2, #ARGV, 3 do
  local held = redis.call('ZSCORE', KEYS[1], ARGV[i])
  local new = tonumber(ARGV[i + 1])
  if not held or new < tonumber(held) then
    redis.call('ZADD', KEYS[1], ARGV[i + 1], ARGV[i])
    local change = tonumber(ARGV[i + 2])
    if held then
      change = change - tonumber(held) % 1073741824
    end
    redis.call('INCRBY', KEYS[2], string.format('%d', change))
  end
end
return {redis.call('ZSCORE', KEYS[1], ARGV[1]), redis.call('ZRANK', KEYS[1], ARGV[1])}
)");

// KEYS[1] a board, KEYS[2] the names' hash, KEYS[3] the players by their
// uuids' digests; ARGV[1] a member, or with ARGV[4] 'digest' the digest of
// the member's uuid, ARGV[2] 'ASC' or 'DESC', ARGV[3] the rows asked for.
// Returns the member's 0-based rank in that order and number (nil and nil
// without one), the rows as ZRANGE ... WITHSCORES answers them, and the
// copies of the rows' names (nil for a name not copied): a board's whole
// answer in one call. Returns nothing for a digest not copied.
const RedisScript kPage(R"(
local member = ARGV[1]
if ARGV[4] == 'digest' then
  member = redis.call('HGET', KEYS[3], ARGV[1])
  if not member then
    return {}
  end
end
local ascending = ARGV[2] == 'ASC'
local rank
if ascending then
  rank = redis.call('ZRANK', KEYS[1], member)
else
  rank = redis.call('ZREVRANK', KEYS[1], member)
end
local score = redis.call('ZSCORE', KEYS[1], member)
local rows = {}
local names = {}
local amount = tonumber(ARGV[3])
if amount > 0 then
  if ascending then
    rows = redis.call('ZRANGE', KEYS[1], 0, amount - 1, 'WITHSCORES')
  else
    rows = redis.call('ZREVRANGE', KEYS[1], 0, amount - 1, 'WITHSCORES')
  end
  local members = {}
  for i = 1, #rows, 2 do
    members[#members + 1] = rows[i]
  end
  if #members > 0 then
    names = redis.call('HMGET', KEYS[2], unpack(members))
  end
end
return {rank, score, rows, names}
)");

// Members merged by one script call while rebuilding, and calls sent at once.
constexpr size_t kMergeBatch = 1000;
constexpr size_t kMergesPerTrip = 16;

// The keep-best script's arguments for `entries`, answering for `answered`.
std::vector<std::string> KeepBestArgs(UserId answered, const std::vector<RankEntry>& entries) {
    std::vector<std::string> args = {std::to_string(answered)};
    for (const RankEntry& entry : entries) {
        args.push_back(std::to_string(entry.user));
        args.push_back(std::to_string(BoardScore::Encode(entry.key)));
        args.push_back(std::to_string(BoardScore::KeptOrdinal(entry.key)));
    }
    return args;
}

// The braces make a board and its counter one Redis Cluster slot, so the
// boards shard by level.
std::string BoardKey(int level) {
    return "kayak:board:{" + std::to_string(level) + "}";
}

std::string OrdinalsKey(int level) {
    return BoardKey(level) + ":ordinals";
}

RankKey KeyOf(const RedisReply& reply) {
    const std::optional<int64_t> number = BoardScore::Parse(reply.text);
    if (!number) {
        throw RedisError("A board holds a score that is not a whole number: " + reply.text);
    }
    return BoardScore::Decode(*number);
}

UserId UserOf(const RedisReply& reply) {
    UserId user = 0;
    const std::string& text = reply.text;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), user);
    if (error != std::errc() || end != text.data() + text.size()) {
        throw RedisError("A board holds a member that is not a player's id: " + text);
    }
    return user;
}

Boards::Placed PlacedBy(const RedisReply& score, const RedisReply& rank) {
    return {KeyOf(score).score, static_cast<size_t>(rank.integer) + 1};
}

Boards::Placed PlacedBy(const RedisReply& kept) {
    return PlacedBy(kept.elements.at(0), kept.elements.at(1));
}

// A page of ZRANGE ... WITHSCORES: member, score, member, score, ...
std::vector<BoardRow> RowsOf(const RedisReply& page) {
    std::vector<BoardRow> rows;
    rows.reserve(page.elements.size() / 2);
    for (size_t i = 0; i + 1 < page.elements.size(); i += 2) {
        rows.push_back({UserOf(page.elements[i]), KeyOf(page.elements[i + 1]).score, rows.size() + 1});
    }
    return rows;
}

}  // namespace

RedisBoards::RedisBoards(RedisPool& redis, PostgresStore& database, Store& writes)
    : m_redis(redis), m_database(database), m_writes(writes) {}

// A new best waits for two answers: PostgreSQL's commit, which numbers it,
// and the script keeping it on the board, which also ranks it.
Boards::Placed RedisBoards::Put(UserId user, int level, int32_t score) {
    const std::optional<int64_t> ordinal = m_writes.KeepNumberedBest(user, level, score);
    if (!ordinal) {
        return HeldPlace(user, level);
    }
    return PlacedBy(KeepBest(level, user, {{{score, *ordinal}, user}}));
}

// A best the board lacks (Redis lost it) is PostgreSQL's, kept again.
Boards::Placed RedisBoards::HeldPlace(UserId user, int level) {
    const std::string member = std::to_string(user);
    const std::vector<RedisReply> held =
        m_redis.Run({{"ZSCORE", BoardKey(level), member}, {"ZRANK", BoardKey(level), member}});
    if (held[0].kind != RedisReply::Kind::Nil) {
        return PlacedBy(held[0], held[1]);
    }
    const std::optional<StoredScore> stored = m_database.Score(user, level);
    if (!stored) {
        throw StoreError("PostgreSQL kept no best time of a player it held a lower one of");
    }
    return PlacedBy(KeepBest(level, user, {{{stored->score, stored->ordinal}, user}}));
}

std::optional<int32_t> RedisBoards::Best(UserId user, int level) const {
    const std::optional<RankKey> held = Held(user, level);
    return held ? std::optional<int32_t>(held->score) : std::nullopt;
}

BoardView RedisBoards::Global(UserId user, int level, size_t amount, BoardOrder order) const {
    return *Page(std::to_string(user), "member", level, amount, order);
}

std::optional<BoardView> RedisBoards::GlobalOf(const Uuid::Digest& digest, int level, size_t amount,
                                               BoardOrder order) const {
    return Page(Uuid::ToHex(digest), "digest", level, amount, order);
}

std::optional<BoardView> RedisBoards::Page(const std::string& who, const char* whoIs, int level,
                                           size_t amount, BoardOrder order) const {
    const RedisReply page =
        m_redis.Run(kPage, {BoardKey(level), RedisNames::kNamesKey, RedisNames::kUsersKey},
                    {who, order == BoardOrder::Ascending ? "ASC" : "DESC", std::to_string(amount), whoIs});
    if (page.elements.empty()) {
        return std::nullopt;
    }
    if (page.elements.size() != 4) {
        throw RedisError("The board's script answered something other than a rank, a time, rows and names");
    }
    BoardView view;
    if (page.elements[0].kind == RedisReply::Kind::Integer) {
        view.rank = static_cast<size_t>(page.elements[0].integer) + 1;
        view.score = KeyOf(page.elements[1]).score;
    }
    view.rows = RowsOf(page.elements[2]);
    for (const RedisReply& copy : page.elements[3].elements) {
        view.names.push_back(RedisNames::NameIn(copy));
    }
    return view;
}

BoardView RedisBoards::Among(UserId user, const std::vector<UserId>& others, int level, size_t amount,
                             BoardOrder order) const {
    std::vector<UserId> players = {user};
    for (UserId other : others) {
        if (other != user) {
            players.push_back(other);
        }
    }
    RedisPool::Command command = {"ZMSCORE", BoardKey(level)};
    for (UserId player : players) {
        command.push_back(std::to_string(player));
    }
    const RedisReply scores = m_redis.Run(command);
    std::vector<RankEntry> entries;
    for (size_t i = 0; i < scores.elements.size() && i < players.size(); ++i) {
        if (scores.elements[i].kind != RedisReply::Kind::Nil) {
            entries.push_back({KeyOf(scores.elements[i]), players[i]});
        }
    }
    return LevelBoard::Ranked(user, std::move(entries), amount, order);
}

std::vector<int> RedisBoards::LevelsBehind() {
    const std::vector<PostgresStore::LevelTally> tallies = m_database.TallyScores();
    std::vector<RedisPool::Command> commands;
    for (const PostgresStore::LevelTally& tally : tallies) {
        commands.push_back({"ZCARD", BoardKey(tally.level)});
        commands.push_back({"GET", OrdinalsKey(tally.level)});
    }
    const std::vector<RedisReply> replies = m_redis.Run(commands);
    std::vector<int> behind;
    for (size_t i = 0; i < tallies.size(); ++i) {
        const RedisReply& ordinals = replies[2 * i + 1];
        const bool same = replies[2 * i].integer == tallies[i].players &&
                          ordinals.kind == RedisReply::Kind::Text &&
                          ordinals.text == std::to_string(tallies[i].ordinalSum);
        if (!same) {
            behind.push_back(tallies[i].level);
        }
    }
    return behind;
}

// The merges go to Redis several at a time, by digest: the script is loaded
// first, as a rebuild often follows a Redis that restarted empty.
size_t RedisBoards::Rebuild() {
    m_redis.Run({"SCRIPT", "LOAD", kKeepBest.Text()});
    std::map<int, std::vector<RankEntry>> pending;
    std::vector<RedisPool::Command> merges;
    auto merge = [&](int level, const std::vector<RankEntry>& batch) {
        merges.push_back(RedisPool::ScriptCall(kKeepBest, {BoardKey(level), OrdinalsKey(level)},
                                               KeepBestArgs(batch.front().user, batch)));
        if (merges.size() == kMergesPerTrip) {
            m_redis.Run(merges);
            merges.clear();
        }
    };
    size_t read = 0;
    m_database.ForEachScore([&](const StoredScore& score) {
        std::vector<RankEntry>& batch = pending[score.level];
        batch.push_back({{score.score, score.ordinal}, score.user});
        if (batch.size() == kMergeBatch) {
            merge(score.level, batch);
            batch.clear();
        }
        ++read;
    });
    for (const auto& [level, batch] : pending) {
        if (!batch.empty()) {
            merge(level, batch);
        }
    }
    if (!merges.empty()) {
        m_redis.Run(merges);
    }
    return read;
}

RedisReply RedisBoards::KeepBest(int level, UserId answered, const std::vector<RankEntry>& entries) {
    RedisReply kept =
        m_redis.Run(kKeepBest, {BoardKey(level), OrdinalsKey(level)}, KeepBestArgs(answered, entries));
    if (kept.elements.size() != 2) {
        throw RedisError("The keep-best script answered something other than a time and a rank");
    }
    return kept;
}

std::optional<RankKey> RedisBoards::Held(UserId user, int level) const {
    const RedisReply held = m_redis.Run({"ZSCORE", BoardKey(level), std::to_string(user)});
    return held.kind == RedisReply::Kind::Nil ? std::nullopt : std::optional<RankKey>(KeyOf(held));
}

}  // namespace social
