/*
 * Holds InUse true through a timed sequence that each new play restarts.
 */
#include "game/audio/PooledAudioSource.h"

void PooledAudioSource::Awake() {
    ASource = GetComponent<engine::AudioSource>();
}

void PooledAudioSource::OnPlay(float length) {
    // An older lock left running would clear InUse before the new length is over.
    StopSequence(m_lockdownRoutine);
    m_lockdownRoutine = StartSequence(Lockdown(length));
}

engine::Sequence PooledAudioSource::Lockdown(float length) {
    InUse = true;
    co_await engine::WaitSeconds(length);
    InUse = false;
}
