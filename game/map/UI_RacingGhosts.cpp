#include "game/map/UI_RacingGhosts.h"

#include "engine/ui/Text.h"
#include "game/ghost_data/Replay.h"
#include "game/leaderboard_ui/RivalGhost.h"
#include "game/progress/LevelData.h"
#include "game/save/GameSave.h"
#include "game/save/Save.h"
#include "game/save/SaveKeys.h"
#include "game/social/Social.h"

void UI_RacingGhosts::Initialize(LevelData& level) {
    m_level = level;
    Replay::OwnBestDropped = false;
    FetchRival();
}

void UI_RacingGhosts::FetchRival() {
    if (m_level) {
        engine::Ref<UI_RacingGhosts> self = this;
        RivalGhost::Fetch(m_level->LeaderboardID, [self] {
            if (self) {
                self->Refresh();
            }
        });
    }
    Refresh();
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
    FetchRival();
}

bool UI_RacingGhosts::OwnBestRaces() const {
    return m_level && !Replay::OwnBestDropped && Quill::Save::HasKey(SaveKeys::GhostBoat(m_level->LeaderboardID));
}

bool UI_RacingGhosts::RivalRaces() const {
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
