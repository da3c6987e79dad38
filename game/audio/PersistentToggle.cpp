/*
 * Ties a toggle button to one stored setting, chosen by m_type. A press flips the setting through
 * AudioManager or GameSave, and Setup then reads it back, so the button follows the stored value
 * and keeps no state of its own.
 */
#include "game/audio/PersistentToggle.h"

#include "game/audio/AudioManager.h"
#include "game/save/GameSave.h"

void PersistentToggle::Start() {
    m_toggle = GetComponent<ToggleButton>();
    Setup();
}

void PersistentToggle::Toggle() {
    AudioManager* audio = AudioManager::Instance();
    switch (m_type) {
        case Type::SFX:
            // Without an audio manager the press changes nothing, and Setup shows the old state
            // again.
            if (audio != nullptr) {
                audio->SetSFXMuted(!AudioManager::IsSFXMuted());
            }
            break;
        case Type::Music:
            if (audio != nullptr) {
                audio->SetMusicMuted(!AudioManager::IsMusicMuted());
            }
            break;
        case Type::Haptics:
            GameSave::SetHapticsEnabled(!GameSave::IsHapticsEnabled());
            break;
        case Type::Paddling:
            GameSave::SetPaddlingInverted(!GameSave::IsPaddlingInverted());
            break;
    }
    Setup();
}

void PersistentToggle::Setup() {
    if (m_toggle) {
        m_toggle->SetEnabled(SettingIsOn());
    }
}

// Sound and music are stored as mutes, so they are negated here: a stored mute of true turns the
// button off.
bool PersistentToggle::SettingIsOn() const {
    switch (m_type) {
        case Type::SFX:
            return !AudioManager::IsSFXMuted();
        case Type::Music:
            return !AudioManager::IsMusicMuted();
        case Type::Haptics:
            return GameSave::IsHapticsEnabled();
        case Type::Paddling:
            break;
    }
    return GameSave::IsPaddlingInverted();
}
