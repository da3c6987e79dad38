#pragma once

#include <string>

#include "game/ui/Popup.h"

// The settings popup: the platform's achievements screen, the maker's other
// games, wiping all progress, and two developer buttons (coins, every level
// open). Its buttons call the operations below; which of them a build shows
// is scene data.
class Popup_Settings : public Popup {
public:
    static constexpr int kDeveloperCoins = 123;

    // Opens m_moreGamesURL outside the game (engine::OutsideLinks: the
    // system browser); anything but a plain web address is refused (logged).
    void OpenMoreGames();
    // Every stored value is deleted and the game starts over from start-up.
    void ResetGame();
    // The platform's achievements screen, while the player is signed in.
    void OpenAchievements();
    void GiveMoney();
    // From the next start of the scene on, every level on the map is open.
    void UnlockAllLevels();

    // Scene data: an http or https address.
    std::string m_moreGamesURL;
};
