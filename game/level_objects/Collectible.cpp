/*
 * Gives derived pick-ups their shared steps, each skipping whatever is absent; nothing here sets
 * Collected or tests it, so preventing a second pick-up is left to them.
 */
#include "game/level_objects/Collectible.h"

#include "game/audio/AudioManager.h"
#include "game/environment/VFX.h"

void Collectible::Collect() {
    if (m_collectVFX) {
        m_collectVFX->Play();
    }
    for (const engine::Ref<engine::GameObject>& look : m_hideOnCollect) {
        if (look) {
            look->SetActive(false);
        }
    }
}

void Collectible::PlaySFX(AudioClipData SFX::*sound) {
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->PlaySFX(audio->SFX.*sound);
    }
}
