#pragma once

#include <memory>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"

namespace engine {

// Plays a clip from its object. The AudioSystem advances it once per frame
// with the scaled frame time, so a sound lasts length / pitch seconds of game
// time whatever the backend, and freezes with a time scale of 0. Settings
// changed while playing take effect the same frame.
class AudioSource final : public Behaviour {
public:
    std::shared_ptr<const AudioClip> clip;
    float volume = 1.0f;  // 0..1
    float pitch = 1.0f;   // playback speed; 0 holds the sound still
    bool loop = false;
    bool mute = false;  // silent, but time runs on
    // Plays `clip` when enabled (or at Start, when the clip was set after).
    bool playOnAwake = true;
    float spatialBlend = 0.0f;  // 0 = 2D; from 0.5 on the sound comes from the object

    // Plays `clip` from its beginning. A disabled source or one without a
    // clip logs a warning and stays silent; so does one in an engine without
    // an audio module (said once, when it awoke).
    void Play();
    void Stop();
    void Pause();
    void UnPause();

    // Playing and not paused.
    bool isPlaying() const { return m_playing && !m_paused; }
    // Seconds into the clip.
    float time() const { return m_time; }

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class AudioSystem;

    void Advance(float seconds);
    void SendSettings(AudioBackend& backend);
    VoiceSettings CurrentSettings() const;
    AudioBackend::Voice EnsureVoice(AudioBackend& backend);
    void PlayOnAwakeIfPending();

    std::shared_ptr<const AudioClip> m_playingClip;
    float m_time = 0.0f;
    bool m_playing = false;
    bool m_paused = false;
    bool m_playOnAwakePending = false;
    AudioBackend::Voice m_voice = 0;
};

}  // namespace engine
