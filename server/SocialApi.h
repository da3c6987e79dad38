#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "server/Boards.h"
#include "server/GhostCheck.h"
#include "server/Players.h"
#include "server/RequestBody.h"
#include "server/Store.h"

namespace social {

// The game's actions, one member per path: each reads its request body and
// returns the answer's JSON text, or throws RequestError with the status and
// message the game expects (400 bad input, 403 unknown uuid, 404 no such
// player or ghost). Knows nothing of HTTP. Safe from any thread.
class SocialApi {
public:
    using Action = std::string (SocialApi::*)(const RequestBody&);

    // Longest best time taken, in hundredths (a hundred hours).
    static constexpr int64_t kSlowestScore = 36'000'000;
    // Most rows of a board in one answer.
    static constexpr int64_t kMostRows = static_cast<int64_t>(Boards::kMostRows);
    // How far a ghost's last frame may lie from its player's best time and
    // still be shown as that run, in hundredths.
    static constexpr int32_t kGhostMatch = 50;

    SocialApi(Players& players, Boards& boards, Store& store, GhostLimits ghostLimits);

    // Every POST path with its action.
    static const std::vector<std::pair<std::string, Action>>& Actions();

    std::string CreateUser(const RequestBody& body);
    std::string ModifyUser(const RequestBody& body);
    std::string PutScore(const RequestBody& body);
    std::string GlobalBoard(const RequestBody& body);
    std::string FriendsBoard(const RequestBody& body);
    std::string Follow(const RequestBody& body);
    std::string Friends(const RequestBody& body);
    std::string PutGhost(const RequestBody& body);
    std::string GetGhost(const RequestBody& body);

private:
    // The player whose "uuid" the body holds; 403 for any other uuid.
    UserId Caller(const RequestBody& body) const;
    // The level number of the body's "level".
    static int Level(const RequestBody& body);
    static std::string AcceptableNick(const std::string& nick);
    // The names of `view`'s rows: those it holds, the others from the players.
    std::vector<PlayerName> RowNames(const BoardView& view) const;
    std::string BoardAnswer(const BoardView& view) const;

    Players& m_players;
    Boards& m_boards;
    Store& m_store;
    const GhostLimits m_ghostLimits;
};

}  // namespace social
