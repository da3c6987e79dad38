/*
 * Keeps the clock and play state of one sound and mirrors them to a backend voice. The public
 * calls change the state first and then tell the backend. Each frame the AudioSystem calls
 * Advance, which moves the clock and may stop the sound, and then SendSettings, which does nothing
 * once it has stopped. The end of a sound is decided by this clock and not reported by the
 * backend.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"

namespace engine {

void AudioSource::Play() {
    if (!isActiveAndEnabled()) {
        Log::Warning("AudioSource on '" + gameObject().name() + "': cannot play while disabled or inactive");
        return;
    }
    // Cleared before the clip is checked, so a call to Play without a clip also cancels the
    // automatic start.
    m_playOnAwakePending = false;
    if (clip == nullptr) {
        Log::Warning("AudioSource on '" + gameObject().name() + "': no clip to play");
        return;
    }
    AudioSystem* system = AudioSystem::Current();
    if (system == nullptr) {
        return;  // said when the source awoke
    }
    // Held apart from the public clip, so assigning another one while playing does not change the
    // length Advance measures against.
    m_playingClip = clip;
    m_time = 0.0f;
    m_playing = true;
    m_paused = false;
    AudioBackend& backend = system->backend();
    backend.Start(EnsureVoice(backend), m_playingClip, CurrentSettings());
}

void AudioSource::Stop() {
    m_playOnAwakePending = false;
    // Tests m_playing and not isPlaying, so a paused sound is stopped too.
    if (!m_playing) {
        return;
    }
    m_playing = false;
    m_paused = false;
    m_time = 0.0f;
    m_playingClip.reset();
    if (AudioSystem* system = AudioSystem::Current()) {
        system->backend().Stop(m_voice);
    }
}

void AudioSource::Pause() {
    if (!isPlaying()) {
        return;
    }
    m_paused = true;
    if (AudioSystem* system = AudioSystem::Current()) {
        system->backend().Pause(m_voice);
    }
}

void AudioSource::UnPause() {
    if (!m_paused) {
        return;
    }
    m_paused = false;
    if (AudioSystem* system = AudioSystem::Current()) {
        system->backend().Resume(m_voice);
    }
}

void AudioSource::Awake() {
    if (AudioSystem* system = AudioSystem::For(*this)) {
        system->AddSource(*this);
    }
}

void AudioSource::OnEnable() {
    // OnEnable and Start both try, which lets a clip set between them still play; Play clears the
    // flag, so the second try does not restart the sound.
    m_playOnAwakePending = true;
    PlayOnAwakeIfPending();
}

void AudioSource::Start() {
    PlayOnAwakeIfPending();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    AudioSystem* system = AudioSystem::Current();
    if (system == nullptr) {
        return;
    }
    system->RemoveSource(*this);
    if (m_voice != 0) {
        system->backend().DestroyVoice(m_voice);
    }
}

void AudioSource::Advance(float seconds) {
    if (!isPlaying()) {
        return;
    }
    // At pitch 2 a frame of 0.02 s moves the clock by 0.04 s; a negative pitch counts as 0.
    m_time += seconds * std::max(pitch, 0.0f);
    const float length = m_playingClip->length();
    if (m_time < length) {
        return;
    }
    // A clip of length 0 is stopped even when looping, as fmod by 0 gives no number.
    if (loop && length > 0.0f) {
        // The overshoot is kept: at length 2.0 a time of 2.05 goes on at about 0.05.
        m_time = std::fmod(m_time, length);
        return;
    }
    Stop();
}

void AudioSource::SendSettings(AudioBackend& backend) {
    if (isPlaying()) {
        backend.Apply(m_voice, CurrentSettings());
    }
}

VoiceSettings AudioSource::CurrentSettings() const {
    VoiceSettings settings;
    settings.gain = mute ? 0.0f : Mathf::Clamp01(volume);
    settings.pitch = std::max(pitch, 0.0f);
    settings.loop = loop;
    settings.positional = spatialBlend >= 0.5f;
    settings.position = transform().position();
    return settings;
}

AudioBackend::Voice AudioSource::EnsureVoice(AudioBackend& backend) {
    // Voice 0 means none yet; the first Play creates one, and later plays reuse it until
    // OnDestroy.
    if (m_voice == 0) {
        m_voice = backend.CreateVoice();
    }
    return m_voice;
}

void AudioSource::PlayOnAwakeIfPending() {
    if (m_playOnAwakePending && playOnAwake && clip != nullptr) {
        Play();
    }
}

}  // namespace engine
