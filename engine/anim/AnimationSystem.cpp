/*
 * Holds the list of animations to step and the current system that callers look up. Animate may
 * run code that adds or removes entries, so additions land behind the range it counted and
 * removals only blank their slot until the walk is over.
 */
#include "engine/anim/AnimationSystem.h"

#include <algorithm>

#include "engine/anim/Animation.h"
#include "engine/core/Engine.h"
#include "engine/core/ModuleSlot.h"

namespace engine {

namespace {

AnimationSystem* s_current = nullptr;

}  // namespace

AnimationSystem& AnimationSystem::Install(Engine& engine) {
    return engine.InstallModule<AnimationSystem>(&EngineModules::animation);
}

AnimationSystem* AnimationSystem::Current() {
    return s_current;
}

AnimationSystem* AnimationSystem::For(const Animation& animation) {
    if (s_current == nullptr) {
        ModuleSlot::ReportMissing("animation", animation, "does not play");
    }
    return s_current;
}

AnimationSystem::AnimationSystem() {
    s_current = this;
}

AnimationSystem::~AnimationSystem() {
    // If a newer system has already taken the place, the pointer is left to it.
    if (s_current == this) {
        s_current = nullptr;
    }
}

void AnimationSystem::Animate(float deltaTime) {
    // Animations enabled during the walk (by an event, say) start next frame.
    const size_t count = m_animations.size();
    m_walking = true;
    // Walks by index because an Add during Step can move the vector's storage, which would
    // invalidate iterators.
    for (size_t i = 0; i < count; ++i) {
        if (m_animations[i] != nullptr) {
            m_animations[i]->Step(deltaTime);
        }
    }
    m_walking = false;
    std::erase(m_animations, nullptr);
}

void AnimationSystem::Add(Animation& animation) {
    m_animations.push_back(&animation);
}

void AnimationSystem::Remove(Animation& animation) {
    auto found = std::find(m_animations.begin(), m_animations.end(), &animation);
    if (found == m_animations.end()) {
        return;
    }
    // Erasing during the walk would shift later entries down, so the next animation would be
    // skipped and the counted range would overrun the list.
    if (m_walking) {
        *found = nullptr;
    } else {
        m_animations.erase(found);
    }
}

}  // namespace engine
