#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

// A leaderboard row's "race this ghost" button: a usable and a greyed look,
// or hidden for good where the row offers no ghost.
class Button_LoadGhost : public engine::Component {
public:
    // Ignored once hidden.
    void SetEnabled(bool enabled);
    // Hides both looks and ignores every later SetEnabled.
    void Hide();
    bool IsHidden() const { return m_dontShow; }
    // Usable: not hidden, and its button (if any) takes presses.
    bool IsUsable() const;

    // Scene data.
    engine::Ref<engine::GameObject> m_contentEnabled;
    engine::Ref<engine::GameObject> m_contentDisabled;
    engine::Ref<engine::Button> m_button;  // may be empty

private:
    void Show(bool enabled, bool disabled, bool interactable);

    bool m_dontShow = false;
};
