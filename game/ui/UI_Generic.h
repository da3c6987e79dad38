#pragma once

#include <string_view>

#include "engine/core/Ref.h"
#include "engine/core/SingletonBehaviour.h"

class PopupManager;
class Popup_Generic;

// The generic UI layer every scene that needs it holds (the level's UI makes
// a copy from its prefab, the map has its own): a canvas with its own popup
// manager for the popups any screen may raise over everything else. Its
// collaborators are found when the layer starts, the popups among its
// descendants.
class UI_Generic : public engine::SingletonBehaviour<UI_Generic> {
public:
    void Start() override;

    // Shows `text` in the generic notice popup (dropped while a popup of the
    // layer animates, like every open).
    void PopupNotification(std::string_view text);
    // The rewarded ad's outcome, told to the player.
    void OpenAdCompleted();
    void OpenAdFailed();
    void OpenSettings();

    // Public read.
    engine::Ref<::PopupManager> PopupManager;
    engine::Ref<::Popup_Generic> Popup_Generic;
};
