#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/audio/AudioClipData.h"

namespace engine {
class Animation;
class ParticleSystem;
}  // namespace engine

// The curtain drawn over a scene change: it closes, the next scene loads
// behind it, it opens and removes itself. It survives the load it covers.
// Its look (the clips, the particles) is set on its prefab; a curtain
// without them still times the load.
class LoadingScreen : public engine::Behaviour {
public:
    using Clip = std::shared_ptr<const engine::AnimationClip>;

    static constexpr float kCloseSeconds = 1.1f;
    static constexpr float kOpenSeconds = 0.3f;

    void Start() override;
    void StartLoad(std::string scene);

    // Scene data. The particles start as the curtain closes and stop
    // emitting as it opens (the living ones fade out by themselves).
    engine::Ref<engine::Animation> m_animator;
    std::vector<engine::Ref<engine::ParticleSystem>> m_particles;
    Clip m_appearClip;     // closing
    Clip m_disappearClip;  // opening
    AudioClipData m_appearAudio;

private:
    engine::Sequence Load(std::string scene);
    void Play(const Clip& clip);
    void SetParticlesPlaying(bool playing);
};
