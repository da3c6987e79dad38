#pragma once

#include "engine/core/Behaviour.h"

// One visual effect with Play and Stop. Its particles and animation come with
// the presentation; what the game relies on, when it plays and how often it
// was started, is kept here.
class VFX : public engine::Behaviour {
public:
    void Start() override;

    void Play();
    void Stop();

    bool IsPlaying() const { return m_isPlaying; }
    // How many times the effect was (re)started.
    int PlayCount() const { return m_playCount; }

    bool m_playOnAwake = false;
    // Play restarts the effect even while it is playing.
    bool m_multiplayable = false;

private:
    bool m_isPlaying = false;
    int m_playCount = 0;
};
