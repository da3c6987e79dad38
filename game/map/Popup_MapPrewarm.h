#pragma once

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/ui/Popup.h"

class Button_Play;
class LevelData;
class UI_LeaderboardMaster;
class UI_RacingGhosts;
class UI_StarDisplay;

// The map's level popup: the level's title, its stars, its leaderboards
// with a button on each row to race that player's ghost, the ghosts that
// will race, and the play button. Its second and third openings hint at racing a ghost and at the
// friends list, once each, until the player has done so.
class Popup_MapPrewarm : public Popup {
public:
    // Leaderboards fetched less than this long ago are shown from the cache.
    static constexpr float kLeaderboardCacheSeconds = 30.0f;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Open() override;
    // The map UI opens the popup first, then fills it.
    void Initialize(LevelData& levelData);

    // Scene data.
    engine::Ref<engine::Text> m_topicText;
    engine::Ref<Button_Play> m_buttonPlay;
    engine::Ref<engine::GameObject> m_tutorialChallenge;
    engine::Ref<engine::GameObject> m_tutorialPlayWithFriends;

private:
    static bool LeaderboardsFresh(const LevelData& levelData);
    void ShowHintForThisOpening();
    void SetPlayEnabled(bool enabled);
    static void Hide(const engine::Ref<engine::GameObject>& hint);

    engine::Ref<UI_StarDisplay> m_starDisplay;
    engine::Ref<UI_LeaderboardMaster> m_leaderboardMaster;
    engine::Ref<UI_RacingGhosts> m_racingGhosts;
    engine::EventToken m_ghostRequested = 0;
    engine::EventToken m_ghostFailed = 0;
    engine::EventToken m_ghostChosen = 0;
    engine::EventToken m_friendsShown = 0;
};
