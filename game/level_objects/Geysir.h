#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "game/environment/VFX.h"

// A water jet on a fixed cycle: a warning, then a burst that lifts the kayak
// and brakes it horizontally while it is close enough, then a rest.
class Geysir : public engine::Behaviour {
public:
    // The three delays of the cycle, in seconds.
    struct Sequence {
        float DelayBeforePreBurst = 0.0f;
        float DelayBeforeBurst = 0.0f;
        float DelayAfterBurst = 0.0f;
    };

    void Start() override;
    void Update() override;

    bool PlayerIsInArea() const { return m_playerIsInArea; }
    // The mute the burst sound last started with, and how many bursts sounded.
    bool BurstAudioMuted() const { return m_burstAudioMuted; }
    int BurstAudioStarts() const { return m_burstAudioStarts; }

    Sequence m_sequence;
    engine::Ref<VFX> m_preBurstVFX;
    engine::Ref<VFX> m_burstVFX;
    float m_blowForce = 0.0f;
    // Must be greater than 0; a burst without duration is a single pass.
    float m_blowTime = 1.0f;
    // Radius of the sphere around the geyser inside which the kayak is hit.
    float m_areaOfEffect = 3.0f;
    // Fraction of the kayak's horizontal velocity removed in every pass, 0..1.
    float m_slowDownMultiplier = 0.0f;
    // Started at each burst; a geyser without one bursts in silence.
    engine::Ref<engine::AudioSource> m_burstAudio;

private:
    engine::Sequence GeysirSequence();
    engine::Sequence Burst();
    void StartBurstSound();
    void BurstPass();

    bool m_playerIsInArea = false;
    bool m_burstAudioMuted = false;
    int m_burstAudioStarts = 0;
};
