#pragma once

#include <vector>

#include "engine/core/EngineModule.h"

namespace engine {

class Animation;
class Engine;

// Steps every enabled Animation once per frame, after LateUpdate, with the
// scaled frame time (the animation slot). One per engine; the engine owns it.
class AnimationSystem final : public EngineModule {
public:
    static AnimationSystem& Install(Engine& engine);
    // The installed module, or nullptr.
    static AnimationSystem* Current();
    // The installed module, or nullptr after logging that `animation` is not
    // stepped.
    static AnimationSystem* For(const Animation& animation);

    AnimationSystem();
    ~AnimationSystem() override;

    void Animate(float deltaTime) override;

private:
    friend class Animation;

    void Add(Animation& animation);
    void Remove(Animation& animation);

    // Entries removed while the list is walked are cleared, then dropped
    // after the walk.
    std::vector<Animation*> m_animations;
    bool m_walking = false;
};

}  // namespace engine
