#include "game/level_objects/Animal.h"

#include "engine/core/Log.h"
#include "engine/math/Random.h"

void Animal::Start() {
    const std::vector<Clip>* clips = ClipsOfType();
    if (clips == nullptr) {
        return;
    }
    if (clips->empty()) {
        engine::Log::Warning("Animal '" + name() + "' has no clips of its kind to play");
        return;
    }
    StartSequence(PlayRandomClips(*clips));
}

const std::vector<Animal::Clip>* Animal::ClipsOfType() const {
    switch (m_type) {
        case AnimationType::Idle:
            return &m_clipIdle;
        case AnimationType::Sleep:
            return &m_clipSleep;
        case AnimationType::Eat:
            return &m_clipEat;
        case AnimationType::Walk:
            return &m_clipWalk;
        case AnimationType::Swim:
            return &m_clipSwim;
    }
    return nullptr;
}

// Each clip is chosen on its own, so one may follow itself.
engine::Sequence Animal::PlayRandomClips(const std::vector<Clip>& clips) {
    while (true) {
        const Clip& clip =
            clips[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(clips.size())))];
        m_playingClip = clip.Name;
        ++m_clipsPlayed;
        co_await engine::WaitSeconds(clip.Length);  // until the clip has played out
    }
}
