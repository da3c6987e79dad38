#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/core/SingletonBehaviour.h"

namespace engine {
class Prefab;
}

class PopupManager;
class Popup_Continue;
class Popup_LevelEnd;
class Popup_Prewarm;

// The root of a level's UI: its popup manager and its three popups (level
// start, continue, level end), and the race HUD, which shows only while the
// race runs. The level run tells it, in order, when the run starts and ends.
// Built inactive with its fields set: its creation step makes the shared
// popup layer from m_genericUIPrefab and finds the popups among its
// descendants, so they must be built before the root is activated.
class UI_Ingame : public engine::SingletonBehaviour<UI_Ingame> {
public:
    // Game seconds from the finish to the level end popup.
    static constexpr float kLevelEndPopupDelay = 4.0f;

    void Start() override;

    // Opens the level start popup.
    void OnLevelStart();
    // The start sound, and the whole HUD shown.
    void OnGameStart();
    // The HUD hidden at once; the level end popup opens 4 game seconds later.
    void OnLevelFinished();
    // The HUD's "stuck" button: the tutorial plays again from its start; a
    // level freezes and offers the continue.
    void OpenContinuePopup();
    // At the first frame and after a continue: the HUD hidden but its second
    // element, and the boat offer prepared unless this is the tutorial or the
    // run was continued.
    void PrepareForStart();
    // Shows or hides every HUD element but the one at `keep`, which keeps
    // its state (kKeepNone: all of them).
    static constexpr int kKeepNone = -1;
    void SetHudShown(bool shown, int keep = kKeepNone);

    // Read by all.
    engine::Ref<::PopupManager> PopupManager;
    engine::Ref<::Popup_Prewarm> Popup_Prewarm;
    engine::Ref<::Popup_Continue> Popup_Continue;
    engine::Ref<::Popup_LevelEnd> Popup_LevelEnd;

    // Scene data. The race HUD: the second element stays as it is before the
    // start, and the tutorial shows only the first during its race.
    std::vector<engine::Ref<engine::GameObject>> m_hideOnLevelEnd;
    const engine::Prefab* m_genericUIPrefab = nullptr;

protected:
    void AwakeSingleton() override;

private:
    engine::Sequence OpenLevelEndLater();
};
