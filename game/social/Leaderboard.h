#pragma once

#include <string>

#include "game/social/API.h"

namespace QuillSocial {

// The service's leaderboard group: the local player's best score of a level,
// and a level's global and friends rows. Not the game's own leaderboard
// model, which is ::Leaderboard.
class Leaderboard {
public:
    // Sent by name: "ASC" asks for the fastest first.
    enum class SortOrder { ASC = 0, DESC = 1 };

    static constexpr const char* group = "/leaderboard";
    static constexpr const char* action_put = "/leaderboard/put";
    static constexpr const char* action_global = "/leaderboard/global";
    static constexpr const char* action_friends = "/leaderboard/friends";

    static void Status(SuccessCallback onSuccess, ErrorCallback onError);
    // {"uuid", "level", "score"}; `score` in hundredths of a second.
    static void Submit(int score, const std::string& level, SuccessCallback onSuccess, ErrorCallback onError);
    // {"uuid", "level", "order", "amount"}; the answer holds "leaderboard"
    // (rows of "nick", "score", "discriminator"), "rank" and "score".
    static void Global(const std::string& level, int amount, SortOrder order, SuccessCallback onSuccess,
                       ErrorCallback onError);
    // As Global, among the players the local player follows.
    static void Friends(const std::string& level, int amount, SortOrder order, SuccessCallback onSuccess,
                        ErrorCallback onError);

    static const char* NameOf(SortOrder order);
};

}  // namespace QuillSocial
