#include "game/level_objects/Animal.h"

#include "engine/core/Log.h"
#include "engine/math/Random.h"

void Animal::Start() {
    const ClipList* clips = ClipsOfType();
    if (clips == nullptr) {
        return;
    }
    if (clips->empty()) {
        engine::Log::Warning("Animal '" + name() + "' has no clips of its kind to play");
        return;
    }
    if (!m_animator) {
        m_animator = GetComponent<engine::Animation>();
    }
    if (!m_animator) {
        engine::Log::Warning("Animal '" + name() + "' has no animation to play its clips on");
        return;
    }
    StartSequence(PlayRandomClips(*clips));
}

const Animal::ClipList* Animal::ClipsOfType() const {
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

// Each clip is chosen on its own, so one may follow itself. The wait lasts at
// least one frame: when the chosen clip does not start (it is unset or the
// animation lacks it), choosing again at once could spin for ever within the
// frame, so the next choice waits for the next frame instead.
engine::Sequence Animal::PlayRandomClips(const ClipList& clips) {
    while (m_animator) {
        const auto& clip =
            clips[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(clips.size())))];
        if (clip != nullptr) {
            m_animator->Play(clip->name());
        }
        do {
            co_await engine::NextFrame();
        } while (m_animator && m_animator->isPlaying());
    }
}
