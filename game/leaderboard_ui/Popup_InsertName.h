#pragma once

#include "game/leaderboard_ui/Popup_NameEntry.h"

// The first name entry, opened by the map while the service knows no user
// for this installation. Both answers close it at once, before the service
// answers; a failed creation leaves the player nameless, so the map asks
// again at its next start.
class Popup_InsertName : public Popup_NameEntry {
public:
    // Creates the user with the typed nick.
    void Confirm();
    // Creates the user with a nick the service chooses.
    void Decline();
};
