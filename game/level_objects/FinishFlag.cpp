/*
 * Waves the cloth from an endless per-frame sequence begun in Start, while the finish and the mute
 * setting act on state of their own. The mute flag is read from the audio manager on enabling and
 * on each change event. Start applies it again because the source it acts on is only looked up
 * there. OnFinish leaves the wave running.
 */
#include "game/level_objects/FinishFlag.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "game/audio/AudioManager.h"

void FinishFlag::Start() {
    m_cloth = GetComponentInChildren<engine::Cloth>();
    if (!m_cloth) {
        engine::Log::Warning("The finish flag '" + name() + "' has no cloth to wave");
    }
    if (m_waveTime <= 0.0f) {
        engine::Log::Warning("The finish flag '" + name() + "' has a wave time of " +
                             std::to_string(m_waveTime) + "; it holds the curve's first value");
    }
    m_aSource = GetComponent<engine::AudioSource>();
    m_tickTockSource = GetComponentInChildren<engine::AudioSource>();
    ApplyMute();
    StartSequence(FlagWave());
}

void FinishFlag::OnEnable() {
    // The callback captures this object, so the token is kept for OnDisable to remove it. Changes
    // missed while disabled are picked up by the direct call below.
    m_muteSubscription = AudioManager::OnSFXMuteChanged.Subscribe([this] { ApplyMute(); });
    ApplyMute();
}

void FinishFlag::ApplyMute() {
    m_aSourceMuted = AudioManager::IsSFXMuted();
    if (m_aSource) {
        m_aSource->mute = m_aSourceMuted;
    }
}

void FinishFlag::OnDisable() {
    AudioManager::OnSFXMuteChanged.Unsubscribe(m_muteSubscription);
}

void FinishFlag::OnFinish() {
    for (const engine::Ref<engine::GameObject>& object : m_hideOnFinish) {
        if (object) {
            object->SetActive(false);
        }
    }
    m_particleFinishPlaying = true;
    if (m_particleFinish) {
        m_particleFinish->Play();
    }
    m_tickTockPlaying = false;
    if (m_tickTockSource) {
        m_tickTockSource->Stop();
    }
}

// One sample per frame; the cycle starts again from 0 once it has reached 1.
engine::Sequence FinishFlag::FlagWave() {
    float cycle = 0.0f;
    while (true) {
        if (cycle >= 1.0f) {
            cycle = 0.0f;
        }
        if (m_cloth) {
            m_cloth->externalAcceleration = {0.0f, 0.0f, GustStrength(cycle) * m_waveForce};
        }
        // With m_waveTime at 2 and frames of 0.02 s, cycle grows by 0.01, so a gust takes about
        // 100 frames. A wave time of 0 or less adds infinity instead of dividing, which sends
        // cycle back to 0 on every frame.
        cycle += m_waveTime > 0.0f ? engine::Time::deltaTime() / m_waveTime : engine::Mathf::Infinity;
        co_await engine::NextFrame();
    }
}

float FinishFlag::GustStrength(float cycle) const {
    return m_waveForceCurve ? m_waveForceCurve(cycle) : 0.0f;
}
