#include "game/environment/VFX.h"

void VFX::Start() {
    if (m_playOnAwake) {
        Play();
    }
}

void VFX::Play() {
    if (m_isPlaying && !m_multiplayable) {
        return;
    }
    ++m_playCount;
    m_isPlaying = true;
}

// Particles already in the air die out by themselves.
void VFX::Stop() {
    m_isPlaying = false;
}
