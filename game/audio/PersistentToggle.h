#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/save/ToggleButton.h"

// A settings switch for one stored on/off setting: shows it when it starts
// and after each press, and flips it when pressed. It does not follow
// changes made elsewhere while it is shown.
class PersistentToggle : public engine::Behaviour {
public:
    enum class Type { SFX = 0, Music = 1, Haptics = 2, Paddling = 3 };

    void Start() override;
    // Flips the setting, then shows it.
    void Toggle();

    Type m_type = Type::SFX;

private:
    void Setup();
    bool SettingIsOn() const;

    engine::Ref<ToggleButton> m_toggle;
};
