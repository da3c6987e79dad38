#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"

// One source of the audio manager's pool: locked for a clip's nominal length
// after each start, whatever its pitch or loop, then free to be taken again.
class PooledAudioSource : public engine::Behaviour {
public:
    void Awake() override;

    // Locks the source for `length` seconds of game time, replacing a lock
    // still running; the lock freezes with a time scale of 0.
    void OnPlay(float length);

    bool InUse = false;
    engine::Ref<engine::AudioSource> ASource;

private:
    engine::Sequence Lockdown(float length);

    engine::SequenceHandle m_lockdownRoutine;
};
