#pragma once

#include "game/ui/Popup.h"

// The tutorial's end popup: its one button leads on to the map.
class Popup_TutorialLevelEnd : public Popup {
public:
    void Confirm();
};
