#pragma once

#include "engine/core/Event.h"
#include "game/ui/Popup.h"

// The pause menu of a level, opened by the HUD's pause button: it freezes the
// run before it appears (so its clip is stepped by hand), and resumes it,
// leaves for the map, or opens the settings.
class Popup_Pause : public Popup {
public:
    // The run pauses on the first and goes on with the second.
    static inline engine::Event<> OnPaused;
    static inline engine::Event<> OnResumed;

    void Open() override;
    // Buttons.
    void Resume();
    void LoadMenu();
    void OpenSettings();
};
