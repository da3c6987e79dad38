#pragma once

#include <memory>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"

// A decorative animal that plays random clips of one kind, one after the
// other, for as long as it exists.
class Animal : public engine::Behaviour {
public:
    enum class AnimationType { Idle = 0, Sleep = 1, Eat = 2, Walk = 3, Swim = 4 };

    using ClipList = std::vector<std::shared_ptr<const engine::AnimationClip>>;

    void Start() override;

    AnimationType m_type = AnimationType::Idle;
    // Holds every clip of the lists under its own name; the animal's own
    // animation when left empty.
    engine::Ref<engine::Animation> m_animator;
    ClipList m_clipIdle;
    ClipList m_clipSleep;
    ClipList m_clipEat;
    ClipList m_clipWalk;
    ClipList m_clipSwim;

private:
    const ClipList* ClipsOfType() const;
    engine::Sequence PlayRandomClips(const ClipList& clips);
};
