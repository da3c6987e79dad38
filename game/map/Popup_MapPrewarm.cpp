/*
 * Fills the level popup and keeps its play button and hints in step with the leaderboards. Open
 * runs first and settles which hint this opening shows; Initialize then hands the level to the
 * stars, the ghosts and the boards. While enabled, the popup listens to the boards' events, which
 * switch the play button and take a hint away once the player has followed it.
 */
#include "game/map/Popup_MapPrewarm.h"

#include <string>

#include "engine/core/Time.h"
#include "game/leaderboard_ui/UI_Leaderboard.h"
#include "game/leaderboard_ui/UI_LeaderboardItem.h"
#include "game/leaderboard_ui/UI_LeaderboardMaster.h"
#include "game/map/Button_Play.h"
#include "game/map/UI_RacingGhosts.h"
#include "game/progress/LevelData.h"
#include "game/save/Save.h"
#include "game/save/SaveKeys.h"
#include "game/ui/UI_StarDisplay.h"

void Popup_MapPrewarm::Awake() {
    Popup::Awake();
    m_starDisplay = GetComponentInChildren<UI_StarDisplay>(true);
    m_leaderboardMaster = GetComponentInChildren<UI_LeaderboardMaster>(true);
    m_racingGhosts = GetComponentInChildren<UI_RacingGhosts>(true);
}

void Popup_MapPrewarm::OnEnable() {
    // Play stays off while a ghost is being fetched, so the level cannot be started from the
    // button in the meantime.
    m_ghostRequested = UI_Leaderboard::OnGhostRequested.Subscribe([this] { SetPlayEnabled(false); });
    // Only a failed fetch switches play back on here; after a successful one UI_Map loads the
    // level.
    m_ghostFailed = UI_Leaderboard::OnGhostFailed.Subscribe([this] { SetPlayEnabled(true); });
    m_ghostChosen = UI_LeaderboardItem::OnGhostChosen.Subscribe([this] { Hide(m_tutorialChallenge); });
    m_friendsShown =
        UI_LeaderboardMaster::OnFriendsListShown.Subscribe([this] { Hide(m_tutorialPlayWithFriends); });
}

void Popup_MapPrewarm::OnDisable() {
    UI_Leaderboard::OnGhostRequested.Unsubscribe(m_ghostRequested);
    UI_Leaderboard::OnGhostFailed.Unsubscribe(m_ghostFailed);
    UI_LeaderboardItem::OnGhostChosen.Unsubscribe(m_ghostChosen);
    UI_LeaderboardMaster::OnFriendsListShown.Unsubscribe(m_friendsShown);
}

void Popup_MapPrewarm::Open() {
    Popup::Open();
    // The same popup serves each opening, so a hint left from the last one has to go before a new
    // one is chosen.
    Hide(m_tutorialChallenge);
    Hide(m_tutorialPlayWithFriends);
    ShowHintForThisOpening();
}

void Popup_MapPrewarm::Initialize(LevelData& levelData) {
    if (m_topicText) {
        m_topicText->SetText("LEVEL " + std::to_string(levelData.Index));
    }
    if (m_starDisplay) {
        m_starDisplay->Initialize(levelData);
    }
    // Before the boards, whose rows (from the cache at once) name the rival.
    if (m_racingGhosts) {
        m_racingGhosts->Initialize(levelData);
    }
    if (m_leaderboardMaster) {
        m_leaderboardMaster->Initialize(levelData, true, LeaderboardsFresh(levelData));
    }
}

// Both times count from the map scene's loading.
bool Popup_MapPrewarm::LeaderboardsFresh(const LevelData& levelData) {
    const float fetched = levelData.LeaderboardRefreshTimeStamp();
    // A stamp of 0 means not fetched. Boards fetched at 12 s are fresh at 41 s, being 29 s old,
    // and no longer at 42 s.
    return fetched > 0.0f && engine::Time::timeSinceLevelLoad() - fetched < kLeaderboardCacheSeconds;
}

void Popup_MapPrewarm::ShowHintForThisOpening() {
    // The count starts at 1 and is raised after the choice, so the first opening reads 1 and shows
    // no hint. It is raised even when a hint is left out, so each hint has a single opening in
    // which it can appear.
    const int opened = Quill::Save::GetInt(SaveKeys::MapPrewarmTimesOpened, 1);
    if (opened == 3 && !Quill::Save::GetBool(SaveKeys::HasOpenedFriendsList) && m_tutorialPlayWithFriends) {
        m_tutorialPlayWithFriends->SetActive(true);
    } else if (opened == 2 && !Quill::Save::GetBool(SaveKeys::HasChallengedAnotherPlayer) &&
               m_tutorialChallenge) {
        m_tutorialChallenge->SetActive(true);
    }
    Quill::Save::SetInt(SaveKeys::MapPrewarmTimesOpened, opened + 1);
}

void Popup_MapPrewarm::SetPlayEnabled(bool enabled) {
    if (m_buttonPlay) {
        m_buttonPlay->SetEnabled(enabled);
    }
}

void Popup_MapPrewarm::Hide(const engine::Ref<engine::GameObject>& hint) {
    if (hint) {
        hint->SetActive(false);
    }
}
