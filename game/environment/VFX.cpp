/*
 * Starts and stops the particles and the animation together, skipping unset references.
 */
#include "game/environment/VFX.h"

void VFX::Start() {
    if (m_playOnAwake) {
        Play();
    }
}

void VFX::Play() {
    // m_isPlaying follows the calls, not the particles: it stays true until Stop, even once they
    // have died out. A Play dropped here is not counted.
    if (m_isPlaying && !m_multiplayable) {
        return;
    }
    for (const engine::Ref<engine::ParticleSystem>& particles : m_particles) {
        if (particles) {
            particles->Play();
        }
    }
    if (m_animator && m_animationClip) {
        m_animator->Play(m_animationClip->name());
    }
    ++m_playCount;
    m_isPlaying = true;
}

// Particles already in the air die out by themselves; the animation runs on.
void VFX::Stop() {
    if (!m_isPlaying) {
        return;
    }
    for (const engine::Ref<engine::ParticleSystem>& particles : m_particles) {
        if (particles) {
            particles->Stop();
        }
    }
    m_isPlaying = false;
}
