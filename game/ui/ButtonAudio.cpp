/*
 * Plays the sound effect on pointer down if the button found at Start is interactable, the clip
 * data is valid and an audio manager exists.
 */
#include "game/ui/ButtonAudio.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/audio/AudioManager.h"

void ButtonAudio::Start() {
    m_button = GetComponent<engine::Button>();
}

void ButtonAudio::OnPointerDown(const engine::PointerEventData&) {
    AudioManager* audio = AudioManager::Instance();
    if (m_button && m_button->interactable() && m_downAudio.IsValid() && audio != nullptr) {
        audio->PlaySFX(m_downAudio);
    }
}
