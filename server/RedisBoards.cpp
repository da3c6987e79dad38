#include "server/RedisBoards.h"

#include <charconv>
#include <map>

#include "server/BoardScore.h"
#include "server/RedisNames.h"
#include "server/RedisVersions.h"

namespace social {

namespace {

std::string WithVersions(const char* script) {
    return std::string(kRedisVersionsLua) + "local pageRows = " + std::to_string(Boards::kMostRows) + "\n" +
           script;
}

// KEYS[1] a board, KEYS[2] the sum of its kept ordinals, KEYS[3] the
// version of its pages; ARGV[1] the member to answer for, then a member,
// its number and its kept ordinal, again for each further member. A number
// is kept when lower than the member's held one (or none is held). The
// pages' version moves when a kept number enters or leaves the first or the
// last pageRows (always, for many members at once). Returns the number held
// afterwards for ARGV[1] and its 0-based rank. Numbers and ordinals are
// whole numbers below 2^56, which Lua's doubles hold exactly, and whose
// division by 2^30 is exact.
const RedisScript kKeepBest(WithVersions(R"(
local many = #ARGV > 4
local moved = false
for i = 2, #ARGV, 3 do
  local held = redis.call('ZSCORE', KEYS[1], ARGV[i])
  local new = tonumber(ARGV[i + 1])
  if not held or new < tonumber(held) then
    local wasFromEnd = held and redis.call('ZREVRANK', KEYS[1], ARGV[i])
    redis.call('ZADD', KEYS[1], ARGV[i + 1], ARGV[i])
    local change = tonumber(ARGV[i + 2])
    if held then
      change = change - tonumber(held) % 1073741824
    end
    redis.call('INCRBY', KEYS[2], string.format('%d', change))
    moved = moved or many or (wasFromEnd and wasFromEnd < pageRows) or
      redis.call('ZRANK', KEYS[1], ARGV[i]) < pageRows or redis.call('ZREVRANK', KEYS[1], ARGV[i]) < pageRows
  end
end
if moved then
  move(KEYS[3])
end
return {redis.call('ZSCORE', KEYS[1], ARGV[1]), redis.call('ZRANK', KEYS[1], ARGV[1])}
)"));

// The place of a member (ARGV[1]), or with ARGV[2] 'digest' of the member
// whose uuid has the digest ARGV[1], in ARGV[3] 'ASC' or 'DESC' order.
constexpr const char* kFindMemberLua = R"(
local member = ARGV[1]
if ARGV[2] == 'digest' then
  member = redis.call('HGET', KEYS[3], ARGV[1])
  if not member then
    return {}
  end
end
local ascending = ARGV[3] == 'ASC'
local rank
if ascending then
  rank = redis.call('ZRANK', KEYS[1], member)
else
  rank = redis.call('ZREVRANK', KEYS[1], member)
end
local score = redis.call('ZSCORE', KEYS[1], member)
)";

// KEYS[1] a board, KEYS[2] the names' hash, KEYS[3] the players by their
// uuids' digests, KEYS[4] the version of the board's pages, KEYS[5] that of
// the names; ARGV as kFindMemberLua reads them. Returns the member's 0-based
// rank and number (nil and nil without one) and the two versions, which
// tell an instance whether the page it keeps is still the board's; nothing
// for a digest not copied.
const RedisScript kPlace(WithVersions((std::string(kFindMemberLua) + R"(
return {rank, score, version(KEYS[4]), version(KEYS[5])}
)")
                                          .c_str()));

// The same with ARGV[4] rows as ZRANGE ... WITHSCORES answers them and the
// copies of their names (nil for a name not copied): a board's whole
// answer in one call.
const RedisScript kPage(WithVersions((std::string(kFindMemberLua) + R"(
local rows = {}
local names = {}
if ascending then
  rows = redis.call('ZRANGE', KEYS[1], 0, tonumber(ARGV[4]) - 1, 'WITHSCORES')
else
  rows = redis.call('ZREVRANGE', KEYS[1], 0, tonumber(ARGV[4]) - 1, 'WITHSCORES')
end
local members = {}
for i = 1, #rows, 2 do
  members[#members + 1] = rows[i]
end
if #members > 0 then
  names = redis.call('HMGET', KEYS[2], unpack(members))
end
return {rank, score, version(KEYS[4]), version(KEYS[5]), rows, names}
)")
                                         .c_str()));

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

std::string PagesVersionKey(int level) {
    return BoardKey(level) + ":pages";
}

std::vector<std::string> KeepBestKeys(int level) {
    return {BoardKey(level), OrdinalsKey(level), PagesVersionKey(level)};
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

// The place and versions at the head of a board script's answer of `size`
// elements.
BoardView PlaceIn(const RedisReply& answer, size_t size) {
    if (answer.elements.size() != size) {
        throw RedisError("A board's script answered something other than a place, versions and rows");
    }
    BoardView view;
    if (answer.elements[0].kind == RedisReply::Kind::Integer) {
        view.rank = static_cast<size_t>(answer.elements[0].integer) + 1;
        view.score = KeyOf(answer.elements[1]).score;
    }
    return view;
}

RedisBoards::PageVersions VersionsIn(const RedisReply& answer) {
    return {answer.elements[2].text, answer.elements[3].text};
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

// The player's place is read every time; the rows and their names only
// when the board's pages or the names have changed since this instance read
// that page last.
std::optional<BoardView> RedisBoards::Page(const std::string& who, const char* whoIs, int level,
                                           size_t amount, BoardOrder order) const {
    const std::vector<std::string> keys = {BoardKey(level), RedisNames::kNamesKey, RedisNames::kUsersKey,
                                           PagesVersionKey(level), RedisNames::kNamesVersionKey};
    const char* orderText = order == BoardOrder::Ascending ? "ASC" : "DESC";
    const RedisReply place = m_redis.Run(kPlace, keys, {who, whoIs, orderText});
    if (place.elements.empty()) {
        return std::nullopt;
    }
    BoardView view = PlaceIn(place, 4);
    if (amount == 0) {
        return view;
    }
    const PageKey pageKey{level, order, amount};
    if (KeptPage(pageKey, VersionsIn(place), view)) {
        return view;
    }
    const RedisReply page = m_redis.Run(kPage, keys, {who, whoIs, orderText, std::to_string(amount)});
    view = PlaceIn(page, 6);
    view.rows = RowsOf(page.elements[4]);
    for (const RedisReply& copy : page.elements[5].elements) {
        view.names.push_back(RedisNames::NameIn(copy));
    }
    KeepPage(pageKey, VersionsIn(page), view);
    return view;
}

bool RedisBoards::KeptPage(const PageKey& key, const PageVersions& versions, BoardView& view) const {
    std::lock_guard lock(m_pagesMutex);
    const auto kept = m_pages.find(key);
    if (kept == m_pages.end() || kept->second.versions != versions) {
        return false;
    }
    view.rows = kept->second.rows;
    view.names = kept->second.names;
    return true;
}

void RedisBoards::KeepPage(const PageKey& key, const PageVersions& versions, const BoardView& view) const {
    std::lock_guard lock(m_pagesMutex);
    m_pages[key] = {versions, view.rows, view.names};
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
        merges.push_back(
            RedisPool::ScriptCall(kKeepBest, KeepBestKeys(level), KeepBestArgs(batch.front().user, batch)));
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
    RedisReply kept = m_redis.Run(kKeepBest, KeepBestKeys(level), KeepBestArgs(answered, entries));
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
