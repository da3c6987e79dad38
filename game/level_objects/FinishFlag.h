#pragma once

#include <cmath>
#include <functional>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Cloth.h"
#include "engine/render/ParticleSystem.h"

// The finish flag: waves in gusts for as long as it exists, and celebrates
// when the kayak finishes.
class FinishFlag : public engine::Behaviour {
public:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    // Called by the finish trigger only.
    void OnFinish();

    // Whether the finish asked for its particles (with or without a system);
    // the tick-tock counts as playing until the finish stops it.
    bool FinishParticlesPlaying() const { return m_particleFinishPlaying; }
    bool TickTockPlaying() const { return m_tickTockPlaying; }
    bool AudioMuted() const { return m_aSourceMuted; }

    // Scale of the wind acceleration on the cloth.
    float m_waveForce = 1.0f;
    // Seconds of one gust cycle; must be greater than 0.
    float m_waveTime = 1.0f;
    // Gust strength over one cycle, sampled on 0..1; one gust by default.
    std::function<float(float)> m_waveForceCurve = [](float t) {
        return std::sin(t * engine::Mathf::PI);
    };
    // The celebration, played at the finish; a flag without one stays quiet.
    engine::Ref<engine::ParticleSystem> m_particleFinish;
    // Switched off when the kayak finishes.
    std::vector<engine::Ref<engine::GameObject>> m_hideOnFinish;

private:
    engine::Sequence FlagWave();
    float GustStrength(float cycle) const;
    void ApplyMute();

    engine::Ref<engine::Cloth> m_cloth;
    bool m_particleFinishPlaying = false;
    // The tick-tock is set up to play by itself until the finish.
    bool m_tickTockPlaying = true;
    bool m_aSourceMuted = false;
    // Taken at the first frame, so a sound placed after the flag was made counts.
    engine::Ref<engine::AudioSource> m_tickTockSource;
    engine::Ref<engine::AudioSource> m_aSource;
    engine::EventToken m_muteSubscription = 0;
};
