/*
 * Shows which ghosts will race the chosen level and lets the player drop them or take the rival
 * back. The choices are kept in the shared Replay state and the saved rival setting, and each
 * change ends in Refresh, which derives the chips from them again. Initialize resets the Replay
 * part; the level's first global board then starts the rival's fetch, whose callback refreshes
 * once more.
 */
#include "game/map/UI_RacingGhosts.h"

#include <optional>

#include "engine/ui/Text.h"
#include "game/ghost_data/Replay.h"
#include "game/leaderboard_ui/RivalGhost.h"
#include "game/leaderboard_ui/UI_Leaderboard.h"
#include "game/progress/LevelData.h"
#include "game/save/GameSave.h"
#include "game/save/Save.h"
#include "game/save/SaveKeys.h"
#include "game/social/Social.h"

void UI_RacingGhosts::OnEnable() {
    m_rowsShown =
        UI_Leaderboard::OnRowsShown.Subscribe([this](const Leaderboard& board, Leaderboard::Type type) {
            // Boards of other levels or types are passed over, and m_rivalAsked keeps a later
            // showing of the same board from fetching again.
            if (type == Leaderboard::Type::Global && !m_rivalAsked && m_level &&
                board.ID == m_level->LeaderboardID) {
                FetchRival(board);
            }
        });
}

void UI_RacingGhosts::OnDisable() {
    UI_Leaderboard::OnRowsShown.Unsubscribe(m_rowsShown);
}

void UI_RacingGhosts::Initialize(LevelData& level) {
    m_level = level;
    m_rivalAsked = false;
    Replay::OwnBestDropped = false;
    Replay::Rival.reset();
    Refresh();
}

void UI_RacingGhosts::FetchRival(const Leaderboard& board) {
    m_rivalAsked = true;
    // The answer may come after this object is gone, so the callback holds a Ref it can test
    // instead of a bare pointer.
    engine::Ref<UI_RacingGhosts> self = this;
    RivalGhost::Fetch(board, [self] {
        if (self) {
            self->Refresh();
        }
    });
}

void UI_RacingGhosts::DropOwnBest() {
    Replay::OwnBestDropped = true;
    Refresh();
}

void UI_RacingGhosts::DropRival() {
    GameSave::SetRivalGhostEnabled(false);
    Replay::Rival.reset();
    Refresh();
}

void UI_RacingGhosts::TakeRivalBack() {
    GameSave::SetRivalGhostEnabled(true);
    if (m_level) {
        // The board may not be shown again during this opening, so it is taken from the cache;
        // with none there, only the chips are refreshed.
        if (std::optional<Leaderboard> board =
                Leaderboard::FromCache(m_level->LeaderboardID, Leaderboard::Type::Global)) {
            FetchRival(*board);
        }
    }
    Refresh();
}

bool UI_RacingGhosts::OwnBestRaces() const {
    return m_level && !Replay::OwnBestDropped &&
           Quill::Save::HasKey(SaveKeys::GhostBoat(m_level->LeaderboardID));
}

bool UI_RacingGhosts::RivalRaces() const {
    // Replay::Rival is shared, so a ghost of another level must not count as racing here.
    return m_level && Replay::Rival && Replay::Rival->Ghost.LevelID == m_level->LeaderboardID;
}

void UI_RacingGhosts::Refresh() {
    const bool own = OwnBestRaces();
    const bool rival = RivalRaces();
    if (m_ownBest) {
        m_ownBest->SetActive(own);
    }
    if (m_rival) {
        m_rival->SetActive(rival);
    }
    // A true rival means that Replay::Rival holds a value, so reading its name is valid.
    if (rival && m_rivalName) {
        m_rivalName->SetText(Replay::Rival->Nick);
    }
    const bool rivalOff = !GameSave::IsRivalGhostEnabled() && QuillSocial::Social::IsInitialized();
    if (m_rivalOff) {
        m_rivalOff->SetActive(rivalOff);
    }
    if (m_caption) {
        m_caption->SetActive(own || rival || rivalOff);
    }
}
