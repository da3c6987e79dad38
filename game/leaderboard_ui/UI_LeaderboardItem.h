#pragma once

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/leaderboard_ui/Button_LoadGhost.h"
#include "game/leaderboards/LeaderboardPlayerData.h"

// One row of a leaderboard list: rank and name, time, and the button that
// races the row's ghost. The local player's row reads "You" and stands out.
class UI_LeaderboardItem : public engine::Component {
public:
    enum class Type { Player = 0, Even = 1, Odd = 2 };

    // Raised when the player picks a row's ghost, before it is asked for
    // (the map's level popup drops its challenge hint).
    static inline engine::Event<> OnGhostChosen;

    // Shows the row; the name is cleaned and cut to its field
    // (LeaderboardName), so no name can push into the time.
    void Initialize(Type type, const LeaderboardPlayerData& playerData, bool showGhost);
    // The row's ghost button.
    void LoadGhost();

    const LeaderboardPlayerData& playerData() const { return m_playerData; }

    // Scene data.
    engine::Ref<engine::Text> m_textName;
    engine::Ref<engine::Text> m_textScore;
    engine::Color m_textColorPlayer;
    engine::Ref<engine::Image> m_bg;
    engine::Color m_bgColorLight;
    engine::Color m_bgColorDark;
    engine::Color m_bgColorPlayer;
    engine::Ref<Button_LoadGhost> m_buttonGhost;

private:
    void ShowName(Type type);
    void ShowScore();
    void ShowColours(Type type);

    LeaderboardPlayerData m_playerData{"", 0, 0, "", ""};
};
