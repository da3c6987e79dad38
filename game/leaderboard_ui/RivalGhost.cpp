/*
 * Picks the player to beat from a leaderboard and loads that player's ghost for the race. Fetch
 * checks that the service is ready and the option is on, takes the row from RivalOf and hands it
 * to FetchGhostOf, which stores a usable ghost in Replay::Rival before calling onArrived.
 */
#include "game/leaderboard_ui/RivalGhost.h"

#include <utility>

#include "engine/core/Log.h"
#include "game/ghost_data/Replay.h"
#include "game/save/GameSave.h"
#include "game/social/Ghost.h"
#include "game/social/Social.h"

namespace {

bool HasTime(const LeaderboardPlayerData& row) {
    return row.Score > 0;
}

void FetchGhostOf(const std::string& leaderboardID, const LeaderboardPlayerData& rival,
                  std::function<void()> onArrived) {
    // Copied because `rival` refers to a local of Fetch that is gone by the time the answer
    // arrives.
    const std::string nick = rival.Nick;
    QuillSocial::Ghost::Get(
        leaderboardID, rival.GetUserName(),
        [leaderboardID, nick, onArrived = std::move(onArrived)](const QuillSocial::Success& answer) {
            GhostData ghost = GhostData::FromJSON(answer.data["data"]);
            // A ghost of another level or one without frames is turned away before it can replace
            // Replay::Rival, and onArrived does not run.
            if (ghost.LevelID != leaderboardID || ghost.Frames.empty()) {
                engine::Log::Warning("The rival " + nick + " has no ghost of '" + leaderboardID +
                                     "' to race");
                return;
            }
            Replay::Rival = RaceGhost{std::move(ghost), nick, GhostKind::Rival};
            if (onArrived) {
                onArrived();
            }
        },
        [](const QuillSocial::Error& error) {
            engine::Log::Warning("Rival ghost not loaded: " + error.message);
        });
}

}  // namespace

// Rows stand fastest first; the player's own row is the one with their
// username.
std::optional<LeaderboardPlayerData> RivalGhost::RivalOf(const Leaderboard& board) {
    std::optional<LeaderboardPlayerData> above;
    for (const LeaderboardPlayerData& row : board.Data) {
        if (PlayerData::IsPlayer(row.GetUserName())) {
            return above;
        }
        // Rows with a score of zero are passed over: with scores 900, 0 and then the player, the
        // rival is the row with 900.
        if (HasTime(row)) {
            above = row;
        }
    }
    // The player is not on the board, so this is the last row with a time, or none on a board
    // without times.
    return above;
}

void RivalGhost::Fetch(const Leaderboard& board, std::function<void()> onArrived) {
    if (!QuillSocial::Social::IsInitialized() || !GameSave::IsRivalGhostEnabled()) {
        return;
    }
    if (std::optional<LeaderboardPlayerData> rival = RivalOf(board)) {
        FetchGhostOf(board.ID, *rival, std::move(onArrived));
    }
}
