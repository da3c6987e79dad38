/*
 * Carries out the game's requests: an action reads its RequestBody, asks the players, boards and
 * store, and builds the JSON answer. Shared helpers read the common fields and throw RequestError
 * on bad input, so the code after them works with checked values. Most actions resolve the
 * caller's uuid first, so that an unknown player is reported before other mistakes. The object
 * holds only references and fixed limits, and changes nothing of its own between requests.
 */
#include "server/SocialApi.h"

#include <cmath>

#include "server/LevelId.h"
#include "server/NickRules.h"
#include "server/RequestError.h"

namespace social {

namespace {

engine::Json NameJson(const PlayerName& name) {
    engine::Json json = engine::Json::Object();
    json.Set("nick", name.nick);
    json.Set("discriminator", name.discriminator);
    return json;
}

BoardOrder OrderOf(const RequestBody& body) {
    const std::string order = body.Text("order");
    if (order == "ASC") {
        return BoardOrder::Ascending;
    }
    if (order == "DESC") {
        return BoardOrder::Descending;
    }
    throw RequestError::BadInput("\"order\" must be \"ASC\" or \"DESC\"");
}

// The game asks for as many rows as it shows; more than the service gives is
// the most it gives.
size_t AmountOf(const RequestBody& body) {
    return static_cast<size_t>(body.CappedInteger("amount", 0, SocialApi::kMostRows));
}

// Rounds to the nearest hundredth, so 61.237 seconds gives 6124, where a plain cast would give
// 6123. The caller must check the range first, as the result is narrowed to 32 bits.
int32_t Hundredths(double seconds) {
    return static_cast<int32_t>(std::llround(seconds * 100.0));
}

}  // namespace

SocialApi::SocialApi(Players& players, Boards& boards, Store& store, GhostLimits ghostLimits)
    : m_players(players), m_boards(boards), m_store(store), m_ghostLimits(ghostLimits) {}

const std::vector<std::pair<std::string, SocialApi::Action>>& SocialApi::Actions() {
    // Built once, on first use, and alive until the program ends, so callers may keep the
    // reference. The entries are member pointers and need a SocialApi object to be called on.
    static const std::vector<std::pair<std::string, Action>> actions = {
        {"/user/new", &SocialApi::CreateUser},
        {"/user/modify", &SocialApi::ModifyUser},
        {"/leaderboard/put", &SocialApi::PutScore},
        {"/leaderboard/global", &SocialApi::GlobalBoard},
        {"/leaderboard/friends", &SocialApi::FriendsBoard},
        {"/friends/follow", &SocialApi::Follow},
        {"/friends/get", &SocialApi::Friends},
        {"/ghost/put", &SocialApi::PutGhost},
        {"/ghost/get", &SocialApi::GetGhost},
    };
    return actions;
}

// The game sends no nick (or an empty one) when the player declined to choose.
std::string SocialApi::CreateUser(const RequestBody& body) {
    const std::string typed = body.OptionalText("nick").value_or("");
    // A missing nick and an empty one both end up here as "", and the service then picks the nick;
    // only a typed one is checked against the rules.
    const std::string nick = typed.empty() ? NickRules::Chosen() : AcceptableNick(typed);
    std::optional<Players::NewPlayer> player = m_players.Create(nick);
    if (!player) {
        throw RequestError::BadInput("Every discriminator of the nick " + nick +
                                     " is taken; choose another nick");
    }
    engine::Json answer = engine::Json::Object();
    answer.Set("uuid", player->uuid);
    answer.Set("nick", player->name.nick);
    answer.Set("discriminator", player->name.discriminator);
    return answer.Dump();
}

std::string SocialApi::ModifyUser(const RequestBody& body) {
    const UserId user = Caller(body);
    const std::string nick = AcceptableNick(body.Text("nick"));
    std::optional<PlayerName> name = m_players.Rename(user, nick);
    if (!name) {
        throw RequestError::BadInput("Every discriminator of the nick " + nick +
                                     " is taken; choose another nick");
    }
    return NameJson(*name).Dump();
}

std::string SocialApi::PutScore(const RequestBody& body) {
    const UserId user = Caller(body);
    const int level = Level(body);
    // The range of 1 to 36000000 makes the cast to 32 bits lossless.
    const int32_t score = static_cast<int32_t>(body.Integer("score", 1, kSlowestScore));
    const Boards::Placed placed = m_boards.Put(user, level, score);
    engine::Json answer = engine::Json::Object();
    // Answers with the best score the board reports, which need not be the one just sent.
    answer.Set("score", placed.best);
    answer.Set("rank", static_cast<int>(placed.rank));
    return answer.Dump();
}

// Where the boards know players by their uuids, the board is asked for at
// once, without finding the player first. A request that is wrong in more
// than one way still says first that its uuid is unknown.
std::string SocialApi::GlobalBoard(const RequestBody& body) {
    const Uuid::Digest digest = Uuid::DigestOf(body.Text("uuid"));
    int level = 0;
    BoardOrder order = BoardOrder::Ascending;
    size_t amount = 0;
    try {
        level = Level(body);
        order = OrderOf(body);
        amount = AmountOf(body);
    } catch (const RequestError&) {
        // Throws the unknown-player error in place of the first one when the uuid is unknown. If
        // the player exists it returns, and the bare throw passes on the original error about
        // level, order or amount.
        Caller(body);
        throw;
    }
    std::optional<BoardView> view = m_boards.GlobalOf(digest, level, amount, order);
    // No view means the board could not answer by digest. The player is then looked up and the
    // board asked by id; an unknown uuid is refused at this point.
    if (!view) {
        view = m_boards.Global(Caller(body), level, amount, order);
    }
    return BoardAnswer(*view);
}

std::string SocialApi::FriendsBoard(const RequestBody& body) {
    const UserId user = Caller(body);
    const int level = Level(body);
    const BoardOrder order = OrderOf(body);
    // The caller is passed apart from the followed players, since Follow refuses to let players
    // follow themselves.
    return BoardAnswer(m_boards.Among(user, m_players.Followed(user), level, AmountOf(body), order));
}

std::string SocialApi::Follow(const RequestBody& body) {
    const UserId user = Caller(body);
    const std::string username = body.Text("requested_username");
    const std::optional<UserId> followed = m_players.FindByUsername(username);
    if (!followed) {
        throw RequestError::NotFound("No player is called " + username);
    }
    // Compares ids rather than names, so it does not matter how the caller's own username was
    // written.
    if (*followed == user) {
        throw RequestError::BadInput("Players cannot follow themselves");
    }
    // Only TooMany is an error. Following someone twice gives the same answer as the first time,
    // so the game can repeat the request.
    if (m_players.Follow(user, *followed) == Players::FollowResult::TooMany) {
        throw RequestError::BadInput("A player can follow at most " + std::to_string(Players::kMostFollowed) +
                                     " players");
    }
    return NameJson(m_players.Name(*followed)).Dump();
}

std::string SocialApi::Friends(const RequestBody& body) {
    const UserId user = Caller(body);
    engine::Json friends = engine::Json::Array();
    // All names are asked for in one call, and the answer keeps the order of the followed list.
    for (const PlayerName& name : m_players.Names(m_players.Followed(user))) {
        friends.Push(NameJson(name));
    }
    engine::Json answer = engine::Json::Object();
    answer.Set("friends", std::move(friends));
    return answer.Dump();
}

// A ghost slower than the player's best by more than the match can never be
// shown (bests only get lower), so it does not replace the one kept.
std::string SocialApi::PutGhost(const RequestBody& body) {
    const UserId user = Caller(body);
    const int level = Level(body);
    const engine::Json& ghost = body.Object("data");
    // Checked against the name of the level in the request, before anything is computed from the
    // ghost or stored.
    const GhostCheck::Outcome outcome = GhostCheck::Check(ghost, LevelId::Name(level), m_ghostLimits);
    if (!outcome.problem.empty()) {
        throw RequestError::BadInput(outcome.problem);
    }
    // Beyond the slowest score a ghost could never match a best, and its
    // time in hundredths would not fit the stored number.
    if (outcome.lastFrameTime * 100.0 > static_cast<double>(kSlowestScore)) {
        throw RequestError::BadInput("The ghost lasts longer than the slowest time a board keeps");
    }
    const int32_t lastFrameTime = Hundredths(outcome.lastFrameTime);
    const std::optional<int32_t> best = m_boards.Best(user, level);
    // With a best of 6000, a ghost of 6050 is kept and one of 6051 is not. There is no lower
    // bound: a faster ghost is kept too, as the best may still come down to it. Without a best,
    // any ghost that passed the checks is kept.
    const bool kept = !best || lastFrameTime <= *best + kGhostMatch;
    if (kept) {
        m_store.PutGhost(user, level, {lastFrameTime, ghost.Dump()});
    }
    engine::Json answer = engine::Json::Object();
    // A ghost that was not kept is a normal answer, not an error.
    answer.Set("kept", kept);
    return answer.Dump();
}

// By "username" when the body names one (any player's ghost), else the
// caller's own by "uuid".
std::string SocialApi::GetGhost(const RequestBody& body) {
    const std::optional<std::string> username = body.OptionalText("username");
    // Caller throws by itself for an unknown uuid, so user can be empty only when a username was
    // given. That is why the error below may read *username.
    std::optional<UserId> user = username ? m_players.FindByUsername(*username) : Caller(body);
    if (!user) {
        throw RequestError::NotFound("No player is called " + *username);
    }
    const int level = Level(body);
    const std::string who = m_players.Name(*user).Username();
    const std::optional<int32_t> best = m_boards.Best(*user, level);
    // The ghost is read only when there is a best, so a ghost in hand also means that best is set,
    // and the next line may use both.
    const std::optional<StoredGhost> ghost = best ? m_store.Ghost(*user, level) : std::nullopt;
    // The distance counts both ways. A ghost of 6000 stored beside a best of 6000 stops being
    // shown once the best drops to 5940, as 60 is more than 50.
    if (!ghost || std::abs(ghost->lastFrameTime - *best) > kGhostMatch) {
        throw RequestError::NotFound(who + " has no ghost of their best time on " + LevelId::Name(level));
    }
    // The stored data is already JSON text, written by PutGhost with Dump, so it is put into the
    // answer as it is and not parsed again.
    return "{\"data\":" + ghost->data + "}";
}

UserId SocialApi::Caller(const RequestBody& body) const {
    const std::optional<UserId> user = m_players.FindByUuid(body.Text("uuid"));
    if (!user) {
        throw RequestError::UnknownPlayer();
    }
    return *user;
}

// Text that does not parse as a level is refused here, so actions pass on only numbers that
// LevelId accepted.
int SocialApi::Level(const RequestBody& body) {
    const std::string text = body.Text("level");
    const std::optional<int> level = LevelId::Parse(text);
    if (!level) {
        throw RequestError::BadInput("\"level\" must be \"Level_\" and a number from 1 to " +
                                     std::to_string(LevelId::kHighestLevel));
    }
    return *level;
}

// An empty problem means the nick is fine. It is returned unchanged, neither trimmed nor
// corrected.
std::string SocialApi::AcceptableNick(const std::string& nick) {
    if (std::string problem = NickRules::Problem(nick); !problem.empty()) {
        throw RequestError::BadInput(problem);
    }
    return nick;
}

std::vector<PlayerName> SocialApi::RowNames(const BoardView& view) const {
    std::vector<PlayerName> names(view.rows.size());
    std::vector<UserId> unnamed;
    std::vector<size_t> unnamedRows;
    for (size_t i = 0; i < view.rows.size(); ++i) {
        // The view's names may be fewer than its rows, or none at all, so the index is checked
        // before the entry.
        if (i < view.names.size() && view.names[i]) {
            names[i] = *view.names[i];
        } else {
            unnamed.push_back(view.rows[i].user);
            // Remembers which row each asked id belongs to. If only row 1 of three has a name,
            // this holds 0 and 2, and the two names read go back to those rows. It relies on Names
            // answering in the order asked, one name per id.
            unnamedRows.push_back(i);
        }
    }
    if (!unnamed.empty()) {
        std::vector<PlayerName> read = m_players.Names(unnamed);
        for (size_t i = 0; i < unnamedRows.size(); ++i) {
            names[unnamedRows[i]] = std::move(read[i]);
        }
    }
    return names;
}

std::string SocialApi::BoardAnswer(const BoardView& view) const {
    const std::vector<PlayerName> names = RowNames(view);
    engine::Json rows = engine::Json::Array();
    for (size_t i = 0; i < view.rows.size(); ++i) {
        const BoardRow& row = view.rows[i];
        const PlayerName& name = names[i];
        engine::Json json = engine::Json::Object();
        json.Set("nick", name.nick);
        json.Set("score", row.score);
        json.Set("discriminator", name.discriminator);
        json.Set("rank", static_cast<int>(row.rank));
        rows.Push(std::move(json));
    }
    engine::Json answer = engine::Json::Object();
    answer.Set("leaderboard", std::move(rows));
    // The outer rank and score come from the view itself, not from a row, so they are sent even
    // when the list is empty.
    answer.Set("rank", static_cast<int>(view.rank));
    answer.Set("score", view.score);
    return answer.Dump();
}

}  // namespace social
