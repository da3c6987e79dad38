#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/leaderboards/Leaderboard.h"

namespace engine {
class Text;
}
class LevelData;

// The level popup's ghosts that will race: the player's own best and the
// next rival, each on a chip that drops it when tapped. The own best is
// dropped for this visit of the popup; dropping the rival switches the rival
// setting off, and while it is off (and the game is online) a chip in its
// place switches it on again and fetches the rival. Opens with every ghost
// the level has; the rival joins when its ghost arrives. A ghost chosen from
// a board row starts the level at once, with these beside it.
class UI_RacingGhosts : public engine::Behaviour {
public:
    void OnEnable() override;
    void OnDisable() override;
    // Takes every ghost back in; the rival is asked for when the level's
    // global board shows.
    void Initialize(LevelData& level);
    // Chips.
    void DropOwnBest();
    void DropRival();
    void TakeRivalBack();
    // Shows what will race now.
    void Refresh();

    // Scene data: a chip per ghost, the rival's with its name, and the
    // caption shown while any chip is.
    engine::Ref<engine::GameObject> m_ownBest;
    engine::Ref<engine::GameObject> m_rival;
    engine::Ref<engine::GameObject> m_rivalOff;
    engine::Ref<engine::Text> m_rivalName;
    engine::Ref<engine::GameObject> m_caption;

private:
    bool OwnBestRaces() const;
    bool RivalRaces() const;
    void FetchRival(const Leaderboard& board);

    engine::Ref<LevelData> m_level;
    engine::EventToken m_rowsShown = 0;
    bool m_rivalAsked = false;  // once per opening, from the first global board shown
};
