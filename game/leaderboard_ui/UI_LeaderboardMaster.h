#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/leaderboard_ui/UI_Leaderboard.h"
#include "game/save/ToggleButton.h"

class LevelData;

// A level's leaderboard panel: the global and the friends list, one shown at
// a time, and their two scope buttons. The scope shown last is remembered
// across screens and runs.
class UI_LeaderboardMaster : public engine::Component {
public:
    // Raised each time the friends list is shown (the map's level popup
    // drops its friends hint).
    static inline engine::Event<> OnFriendsListShown;

    // Fills both lists and shows the scope the player chose last.
    void Initialize(LevelData& levelData, bool showGhost, bool useCache);
    // The scope buttons: true for the global list, false for the friends list.
    void SetGlobal(bool global);
    // Scrolls both lists to the player's row.
    void SnapListsToPlayer();

    // Scene data.
    engine::Ref<ToggleButton> m_buttonGlobal;
    engine::Ref<ToggleButton> m_buttonFriends;
    engine::Ref<UI_Leaderboard> m_lbGlobal;
    engine::Ref<UI_Leaderboard> m_lbFriends;

private:
    void Show(bool global);
};
