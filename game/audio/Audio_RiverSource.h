#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

// A sound placed along the river (fast water, a geyser, the finish): plays at
// a share of its source's own volume and falls silent, by volume, while
// sound effects are muted. Add it after the source's volume is set.
class Audio_RiverSource : public engine::Behaviour {
public:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    float m_volumeFactor = 0.6f;

private:
    void ApplyMute();

    float m_volume = 0.0f;
    engine::Ref<engine::AudioSource> m_source;
    engine::EventToken m_muteSubscription = 0;
};
