#pragma once

#include "game/ui/Popup.h"

// The level's end popup: the run's time, the previous best or a new record,
// the stars and the level's leaderboards, with the ways back to the map or
// into the level again. The level run notes the previous best through Setup
// before the finished run is saved; the in-level UI opens it a moment later.
class Popup_LevelEnd : public Popup {
public:
    void Setup();
    void Open() override;
    // Buttons.
    void Confirm();
    void Restart();

private:
    float m_previousBest = 0.0f;
};
