/*
 * Scales its source's volume once in Awake, then switches between that volume and 0 as the
 * sound-effect mute changes.
 */
#include "game/audio/Audio_RiverSource.h"

#include "engine/core/Log.h"
#include "game/audio/AudioManager.h"

void Audio_RiverSource::Awake() {
    m_source = GetComponent<engine::AudioSource>();
    if (!m_source) {
        engine::Log::Warning("The river sound '" + name() + "' has no audio source");
        return;
    }
    // Kept so that unmuting can restore it: a source at 0.5 with the factor 0.6 plays at 0.3.
    m_volume = m_source->volume * m_volumeFactor;
    m_source->volume = m_volume;
}

void Audio_RiverSource::OnEnable() {
    m_muteSubscription = AudioManager::OnSFXMuteChanged.Subscribe([this] { ApplyMute(); });
}

void Audio_RiverSource::OnDisable() {
    AudioManager::OnSFXMuteChanged.Unsubscribe(m_muteSubscription);
}

void Audio_RiverSource::Start() {
    // The event tells of changes only, so a mute that is already stored is applied here.
    ApplyMute();
}

void Audio_RiverSource::ApplyMute() {
    if (m_source) {
        m_source->volume = AudioManager::IsSFXMuted() ? 0.0f : m_volume;
    }
}
