#pragma once

#include <memory>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"

// One visual effect, made of particle systems and an optional animation,
// with Play and Stop. The hazards, boosts, coins and the map start theirs;
// how often it was started is kept for them to be checked by.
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
    std::vector<engine::Ref<engine::ParticleSystem>> m_particles;
    // Optional: plays m_animationClip, by its name, with the particles.
    engine::Ref<engine::Animation> m_animator;
    std::shared_ptr<const engine::AnimationClip> m_animationClip;

private:
    bool m_isPlaying = false;
    int m_playCount = 0;
};
